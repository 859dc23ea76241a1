#pragma once
// Pacing rules for interstitials: a delay after the first launch of the install, a minimum time between
// two interstitials, a game count after which one may show anyway, and a short block after a rewarded
// video. Times are the engine's real seconds since start (they run on through a pause), compared as floats.
#include <string>

namespace Zest::Ads {

class InterstitialAdDisplayConditions {
public:
    enum class InterstitialAdConditionState {
        FirstInterstitialReadyToShow = 0,
        FirstInterstitialTooEarly = 1,
        InterstitialTooEarlyAndNotEnoughGamesPlayed = 2,
        EnoughGamesWerePlayed = 3,
        RewardedVideoWasPlayedRecently = 4,
        InterstitialReadyToShow = 5,
    };

    static constexpr int DefaultDelayInSecondsBeforeFirstInterstitialAd = 30;
    static constexpr int DefaultDelayInSecondsBetweenInterstitialAds = 30;
    static constexpr int DefaultMaxGamesPlayedBetweenInterstitialAds = 3;
    static constexpr int RewardedVideoDelayInSeconds = 5;
    // Present once an interstitial has been displayed on this install; only its presence is read.
    static constexpr const char* FirstAppLaunchKey = "ZestKit.Interstitial.FirstAppLaunch";
    static constexpr const char* TAG = "AdDisplayConditions";

    InterstitialAdDisplayConditions();
    explicit InterstitialAdDisplayConditions(int maxGamesBetweenInterstitialAds);
    InterstitialAdDisplayConditions(int delayInSecondsBeforeFirstInterstitialAd,
                                    int delayInSecondsBetweenInterstitialAds,
                                    int maxGamesBetweenInterstitialAds);

    void Init(int delayInSecondsBeforeFirstInterstitialAd, int delayInSecondsBetweenInterstitialAds,
              int maxGamesBetweenInterstitialAds);

    // Logs the current state, then tells whether an interstitial may show now.
    bool AreConditionsMet() const;
    InterstitialAdConditionState GetCurrentConditionState() const;

    void InterstitialDisplayed();
    void RewardedVideoDisplayed(bool completed);
    void GamePlayed();

    std::string ToString() const;
    std::string GetCurrentStateToString() const;
    // Raises std::out_of_range for a value outside the enumeration.
    std::string GetCurrentStateStatusString(InterstitialAdConditionState state) const;
    static const char* StateName(InterstitialAdConditionState state);

    int DelayInSecondsBeforeFirstInterstitialAd() const { return delayInSecondsBeforeFirstInterstitialAd; }
    int DelayInSecondsBetweenInterstitialAds() const { return delayInSecondsBetweenInterstitialAds; }
    int MaxGamesPlayedBetweenInterstitialAds() const { return maxGamesPlayedBetweenInterstitialAds; }
    bool FirstInterstitialDisplayed() const { return firstInterstitialDisplayed; }
    int GamesPlayedSinceLastInterstitial() const { return gamesPlayedSinceLastInterstitial; }

private:
    int delayInSecondsBeforeFirstInterstitialAd = DefaultDelayInSecondsBeforeFirstInterstitialAd;
    int delayInSecondsBetweenInterstitialAds = DefaultDelayInSecondsBetweenInterstitialAds;
    int maxGamesPlayedBetweenInterstitialAds = DefaultMaxGamesPlayedBetweenInterstitialAds;
    bool firstInterstitialDisplayed = false;
    int gamesPlayedSinceLastInterstitial = 0;
    float lastInterstitialTime = -1;
    float lastRewardedVideoTime = -1;
};

}  // namespace Zest::Ads
