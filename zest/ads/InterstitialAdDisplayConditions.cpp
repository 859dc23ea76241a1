#include "zest/ads/InterstitialAdDisplayConditions.h"

#include "base/ZestLog.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"

#include <stdexcept>

namespace Zest::Ads {

using State = InterstitialAdDisplayConditions::InterstitialAdConditionState;

InterstitialAdDisplayConditions::InterstitialAdDisplayConditions()
    : InterstitialAdDisplayConditions(DefaultDelayInSecondsBeforeFirstInterstitialAd,
                                      DefaultDelayInSecondsBetweenInterstitialAds,
                                      DefaultMaxGamesPlayedBetweenInterstitialAds) {}

// Changes the game limit alone; both delays keep their default of 30 seconds.
InterstitialAdDisplayConditions::InterstitialAdDisplayConditions(int maxGamesBetweenInterstitialAds)
    : InterstitialAdDisplayConditions(DefaultDelayInSecondsBeforeFirstInterstitialAd,
                                      DefaultDelayInSecondsBetweenInterstitialAds,
                                      maxGamesBetweenInterstitialAds) {}

InterstitialAdDisplayConditions::InterstitialAdDisplayConditions(int delayInSecondsBeforeFirstInterstitialAd,
                                                                 int delayInSecondsBetweenInterstitialAds,
                                                                 int maxGamesBetweenInterstitialAds) {
    Init(delayInSecondsBeforeFirstInterstitialAd, delayInSecondsBetweenInterstitialAds,
         maxGamesBetweenInterstitialAds);
}

void InterstitialAdDisplayConditions::Init(int delayBeforeFirst, int delayBetween, int maxGames) {
    delayInSecondsBeforeFirstInterstitialAd = delayBeforeFirst;
    delayInSecondsBetweenInterstitialAds = delayBetween;
    maxGamesPlayedBetweenInterstitialAds = maxGames;
    // Read from the settings store, so it carries over from earlier runs, whereas the counter and
    // both times below start afresh.
    firstInterstitialDisplayed = engine::SettingsStore::HasKey(FirstAppLaunchKey);
    gamesPlayedSinceLastInterstitial = 0;
    // Minus one places the missing ad one second before the clock's zero. With the key present and
    // a delay of 30, the time rule is met from t = 29, since 29 + 1 >= 30.
    lastInterstitialTime = -1;
    lastRewardedVideoTime = -1;
    ZestLog::Log(TAG,
                 engine::Format("Interstitial ads display conditions set to : {0} (first interstitial: {1})",
                                ToString(), firstInterstitialDisplayed));
}

bool InterstitialAdDisplayConditions::AreConditionsMet() const {
    ZestLog::Log(TAG, GetCurrentStateToString());
    // Three of the six states allow an ad. A state added later is refused until it is listed here.
    switch (GetCurrentConditionState()) {
        case State::FirstInterstitialReadyToShow:
        case State::EnoughGamesWerePlayed:
        case State::InterstitialReadyToShow:
            return true;
        default:
            return false;
    }
}

State InterstitialAdDisplayConditions::GetCurrentConditionState() const {
    const float t = float(engine::Time::realTime());
    if (t - lastRewardedVideoTime < static_cast<float>(RewardedVideoDelayInSeconds))
        return State::RewardedVideoWasPlayedRecently;
    if (firstInterstitialDisplayed) {
        if (t - lastInterstitialTime >= static_cast<float>(delayInSecondsBetweenInterstitialAds))
            return State::InterstitialReadyToShow;
        if (gamesPlayedSinceLastInterstitial >= maxGamesPlayedBetweenInterstitialAds)
            return State::EnoughGamesWerePlayed;
        return State::InterstitialTooEarlyAndNotEnoughGamesPlayed;
    }
    return t < static_cast<float>(delayInSecondsBeforeFirstInterstitialAd)
               ? State::FirstInterstitialTooEarly
               : State::FirstInterstitialReadyToShow;
}

void InterstitialAdDisplayConditions::InterstitialDisplayed() {
    if (!firstInterstitialDisplayed) {
        firstInterstitialDisplayed = true;
        engine::SettingsStore::SetInt(FirstAppLaunchKey, 0);
    }
    gamesPlayedSinceLastInterstitial = 0;
    lastInterstitialTime = float(engine::Time::realTime());
}

void InterstitialAdDisplayConditions::RewardedVideoDisplayed(bool /*completed*/) {
    ZestLog::Log(TAG,
                 engine::Format(
                     "Rewarded Videos Delay Fullscreen is enabled. Delaying the next interstitial by {0}...",
                     RewardedVideoDelayInSeconds));
    lastRewardedVideoTime = float(engine::Time::realTime());
}

void InterstitialAdDisplayConditions::GamePlayed() {
    ++gamesPlayedSinceLastInterstitial;
}

std::string InterstitialAdDisplayConditions::ToString() const {
    return engine::Format("Ads conditions set to: {0}/{1}/{2}", delayInSecondsBeforeFirstInterstitialAd,
                          delayInSecondsBetweenInterstitialAds, maxGamesPlayedBetweenInterstitialAds);
}

std::string InterstitialAdDisplayConditions::GetCurrentStateToString() const {
    const State state = GetCurrentConditionState();
    // The state is computed once and passed on, so the name and the figures describe the same
    // decision.
    return std::string(StateName(state)) + " - " + GetCurrentStateStatusString(state);
}

std::string InterstitialAdDisplayConditions::GetCurrentStateStatusString(State state) const {
    const float t = float(engine::Time::realTime());
    switch (state) {
        case State::FirstInterstitialReadyToShow:
        case State::FirstInterstitialTooEarly:
            return engine::Format("{0:0}s/{1:0}s", t, delayInSecondsBeforeFirstInterstitialAd);
        case State::InterstitialTooEarlyAndNotEnoughGamesPlayed:
        case State::EnoughGamesWerePlayed:
            return engine::Format("{0:0}s/{1:0}s - {2:0}/{3:0}", t - lastInterstitialTime,
                                  delayInSecondsBetweenInterstitialAds, gamesPlayedSinceLastInterstitial,
                                  maxGamesPlayedBetweenInterstitialAds);
        case State::RewardedVideoWasPlayedRecently:
            return engine::Format("{0:0}s/{1:0}s", t - lastRewardedVideoTime, RewardedVideoDelayInSeconds);
        case State::InterstitialReadyToShow:
            return engine::Format("{0:0}s/{1:0}s", t - lastInterstitialTime,
                                  delayInSecondsBetweenInterstitialAds);
    }
    throw std::out_of_range("state");
}

const char* InterstitialAdDisplayConditions::StateName(State state) {
    switch (state) {
        case State::FirstInterstitialReadyToShow:
            return "FirstInterstitialReadyToShow";
        case State::FirstInterstitialTooEarly:
            return "FirstInterstitialTooEarly";
        case State::InterstitialTooEarlyAndNotEnoughGamesPlayed:
            return "InterstitialTooEarlyAndNotEnoughGamesPlayed";
        case State::EnoughGamesWerePlayed:
            return "EnoughGamesWerePlayed";
        case State::RewardedVideoWasPlayedRecently:
            return "RewardedVideoWasPlayedRecently";
        case State::InterstitialReadyToShow:
            return "InterstitialReadyToShow";
    }
    throw std::out_of_range("state");
}

}  // namespace Zest::Ads
