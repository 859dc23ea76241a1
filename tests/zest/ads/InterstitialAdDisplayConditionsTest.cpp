#include "zest/ads/InterstitialAdDisplayConditions.h"

#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "tests/zest/ZestTestRun.h"

#include <gtest/gtest.h>

#include <string>

using Zest::Ads::InterstitialAdDisplayConditions;
using State = InterstitialAdDisplayConditions::InterstitialAdConditionState;

namespace {

class InterstitialAdDisplayConditionsTest : public zest_test::ZestTestRun {
protected:
    // The line AreConditionsMet writes, without the date and tag in front.
    static std::string LoggedState(const engine::LogCapture& capture) {
        // The last info line counts. Without the marker the whole line comes back, so a failed
        // comparison shows what was logged.
        auto lines = capture.Lines(engine::LogChannel::Info);
        if (lines.empty()) return "";
        const std::string& line = lines.back();
        const std::string marker = "ZestKit/AdDisplayConditions: ";
        auto at = line.find(marker);
        return at == std::string::npos ? line : line.substr(at + marker.size());
    }
};

TEST_F(InterstitialAdDisplayConditionsTest, FreshInstallRefusesBeforeTheFirstDelayOnUnscaledTime) {
    // A slowed game must not hold ads back longer: the delay counts unscaled time.
    engine::Time::SetTimeScale(0.25f);
    InterstitialAdDisplayConditions conditions(30, 30, 2);
    // At this time scale 20 unscaled seconds are only 5 scaled ones, so a delay on game time would
    // log 5s/30s. The limit itself counts as reached: 30s/30s is ready.
    RunSeconds(20);

    engine::LogCapture capture;
    EXPECT_FALSE(conditions.AreConditionsMet());
    EXPECT_EQ(conditions.GetCurrentConditionState(), State::FirstInterstitialTooEarly);
    EXPECT_EQ(LoggedState(capture), "FirstInterstitialTooEarly - 20s/30s");

    RunSeconds(10);
    // Emptied so that the earlier line cannot stand in for one this call failed to write.
    capture.Clear();
    EXPECT_TRUE(conditions.AreConditionsMet());
    EXPECT_EQ(LoggedState(capture), "FirstInterstitialReadyToShow - 30s/30s");
}

TEST_F(InterstitialAdDisplayConditionsTest, AfterAnInterstitialGamesOrTimeAllowTheNext) {
    InterstitialAdDisplayConditions conditions(30, 30, 2);
    RunSeconds(40);
    conditions.InterstitialDisplayed();

    RunSeconds(10);
    conditions.GamePlayed();
    engine::LogCapture capture;
    // Neither way is open yet, with 10 of 30 s and 1 of 2 games; the second game alone then opens
    // it.
    EXPECT_FALSE(conditions.AreConditionsMet());
    EXPECT_EQ(LoggedState(capture), "InterstitialTooEarlyAndNotEnoughGamesPlayed - 10s/30s - 1/2");

    conditions.GamePlayed();
    capture.Clear();
    EXPECT_TRUE(conditions.AreConditionsMet());
    EXPECT_EQ(LoggedState(capture), "EnoughGamesWerePlayed - 10s/30s - 2/2");

    // A new interstitial starts the count and the clock again.
    conditions.InterstitialDisplayed();
    // No games this time: the 31 s are enough by themselves.
    RunSeconds(31);
    EXPECT_EQ(conditions.GamesPlayedSinceLastInterstitial(), 0);
    capture.Clear();
    EXPECT_TRUE(conditions.AreConditionsMet());
    EXPECT_EQ(LoggedState(capture), "InterstitialReadyToShow - 31s/30s");
}

TEST_F(InterstitialAdDisplayConditionsTest, TheFirstInterstitialIsRememberedAcrossRuns) {
    {
        InterstitialAdDisplayConditions conditions;
        EXPECT_FALSE(conditions.FirstInterstitialDisplayed());
        conditions.InterstitialDisplayed();
    }
    EXPECT_TRUE(engine::SettingsStore::HasKey("ZestKit.Interstitial.FirstAppLaunch"));
    // The fallback of -7 shows that the 0 is really stored.
    EXPECT_EQ(engine::SettingsStore::GetInt("ZestKit.Interstitial.FirstAppLaunch", -7), 0);

    Relaunch();
    InterstitialAdDisplayConditions conditions(30, 30, 2);
    EXPECT_TRUE(conditions.FirstInterstitialDisplayed());
    // The first-launch delay no longer applies; the last interstitial counts as at -1 s.
    RunSeconds(28.5);
    // 28.5 s since launch are 29.5 s since the assumed -1 s, just under 30; half a second more
    // makes it 30.
    EXPECT_EQ(conditions.GetCurrentConditionState(), State::InterstitialTooEarlyAndNotEnoughGamesPlayed);
    RunSeconds(0.5);
    engine::LogCapture capture;
    EXPECT_TRUE(conditions.AreConditionsMet());
    EXPECT_EQ(LoggedState(capture), "InterstitialReadyToShow - 30s/30s");
}

TEST_F(InterstitialAdDisplayConditionsTest, ARewardedVideoBlocksInterstitialsForFiveSeconds) {
    // With all three numbers at 0 the usual rules pass after the wait, which leaves the rewarded
    // video as the only ground for a refusal.
    InterstitialAdDisplayConditions conditions(0, 0, 0);
    RunSeconds(60);
    engine::LogCapture capture;
    conditions.RewardedVideoDisplayed(false);
    EXPECT_TRUE(capture.Contains(
        "ZestKit/AdDisplayConditions: Rewarded Videos Delay Fullscreen is enabled. Delaying the next "
        "interstitial by 5..."));

    RunSeconds(3);
    capture.Clear();
    EXPECT_FALSE(conditions.AreConditionsMet());
    EXPECT_EQ(LoggedState(capture), "RewardedVideoWasPlayedRecently - 3s/5s");

    // 3 s and 2 s make exactly the 5 s block, which is over once its limit is reached.
    RunSeconds(2);
    EXPECT_TRUE(conditions.AreConditionsMet());
}

TEST_F(InterstitialAdDisplayConditionsTest, ConstructorsAndReplacementLog) {
    engine::LogCapture capture;
    InterstitialAdDisplayConditions defaults;
    // One argument sets the number of games and leaves both times at 30.
    InterstitialAdDisplayConditions games(5);
    EXPECT_EQ(defaults.ToString(), "Ads conditions set to: 30/30/3");
    EXPECT_EQ(games.ToString(), "Ads conditions set to: 30/30/5");
    EXPECT_TRUE(
        capture.Contains("ZestKit/AdDisplayConditions: Interstitial ads display conditions set to : Ads "
                         "conditions set to: 30/30/5 (first interstitial: False)"));
}

TEST_F(InterstitialAdDisplayConditionsTest, StatusTextOfAnUnknownStateIsAnError) {
    InterstitialAdDisplayConditions conditions;
    EXPECT_THROW(conditions.GetCurrentStateStatusString(static_cast<State>(6)), std::out_of_range);
}

}  // namespace
