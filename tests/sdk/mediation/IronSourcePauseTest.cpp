/*
 * Checks that a full-screen ad's clock stands still while the app is in the background. A pattern
 * alternates seconds of play and of background, and after it the time left must be the full length
 * minus the played seconds alone. The tests then step to just before and just past the end, and
 * run on to catch events delivered twice. The simulated clock makes pauses of minutes cheap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediationTestWorld.h"

namespace mediation_test {
namespace {

using sdk::mediation::ShowOutcome;

// Half a frame: the simulated clock moves in steps of 1/60 s.
constexpr double Slack = 0.5 / 60;

// Seconds of play and of background, one after the other, starting with play.
struct PauseCase {
    const char* name;
    // Even positions are play, odd ones background. Each pattern has to play less than the 3
    // second countdown, or the ad would be finished before the checks; the longest plays 2
    // seconds.
    std::vector<double> playThenPause;
};

const std::vector<PauseCase> PauseCases = {
    {"OneLongPause", {1.5, 600}},
    {"SeveralPauses", {0.5, 30, 1, 45, 0.5, 90}},
    {"PausedAtOnce", {0, 120}},
};

// Adds every second value from the given start: parity 0 gives the play, 1 the background. For
// {0.5, 30, 1, 45, 0.5, 90} parity 0 gives 2.
double Sum(const std::vector<double>& values, std::size_t parity) {
    double sum = 0;
    for (std::size_t i = parity; i < values.size(); i += 2) sum += values[i];
    return sum;
}

// Runs the pattern; ends resumed.
void PlayWithPauses(MediationWorld& w, const std::vector<double>& playThenPause) {
    for (std::size_t i = 0; i < playThenPause.size(); ++i) {
        const bool background = i % 2 == 1;
        // Also called for the play steps, so the first one reports a resume with no pause before
        // it, which must do no harm.
        w.sdk.OnApplicationPause(background);
        w.RunSeconds(playThenPause[i]);
    }
    // The patterns end on a background step, so without this the ad would still be paused.
    w.sdk.OnApplicationPause(false);
}

class RewardedVideoAcrossPauses : public ::testing::TestWithParam<PauseCase> {};

TEST_P(RewardedVideoAcrossPauses, GoesOnFromWhereItWasAndRewardsOnceAtItsEnd) {
    const PauseCase& c = GetParam();
    MediationWorld w;
    w.sdk.SetRewardedVideoDuration(5);
    // Gives the automatic load time to deliver a video.
    w.RunSeconds(1);
    ASSERT_TRUE(w.sdk.IsRewardedVideoAvailable());
    w.sdk.ShowRewardedVideo();
    PlayWithPauses(w, c.playThenPause);

    const double played = Sum(c.playThenPause, 0);
    ASSERT_TRUE(w.sdk.IsFullScreenAdShowing());
    // With SeveralPauses 2 seconds were played and 165 spent in the background, so 3 of 5 must be
    // left.
    EXPECT_NEAR(*w.sdk.FullScreenAdSecondsLeft(), 5 - played, Slack);
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 0);
    EXPECT_EQ(w.Count("RewardedVideoAdClosed"), 0);

    // Stops 0.1 seconds before the end, and the next 0.2 go 0.1 past it, so the reward is tied to
    // the end itself.
    w.RunSeconds(5 - played - 0.1);
    EXPECT_TRUE(w.sdk.IsFullScreenAdShowing());
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 0);
    w.RunSeconds(0.2);
    EXPECT_FALSE(w.sdk.IsFullScreenAdShowing());
    // Time for a second reward or close event to show up, which the counts of 1 would catch.
    w.RunSeconds(10);
    EXPECT_EQ(w.Count("RewardedVideoAdEnded"), 1);
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 1);
    EXPECT_EQ(w.Count("RewardedVideoAdClosed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Patterns, RewardedVideoAcrossPauses, ::testing::ValuesIn(PauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

class InterstitialAcrossPauses : public ::testing::TestWithParam<PauseCase> {};

TEST_P(InterstitialAcrossPauses, ShowsItsCloseButtonOnlyAfterTheFullCountdown) {
    const PauseCase& c = GetParam();
    MediationWorld w;
    // The ad now stays up after its countdown until PressClose is called.
    w.sdk.SetAutoComplete(false);
    w.sdk.SetInterstitialCloseDelay(3);
    w.LoadInterstitial();
    w.sdk.ShowInterstitial();
    PlayWithPauses(w, c.playThenPause);

    const double played = Sum(c.playThenPause, 0);
    ASSERT_TRUE(w.sdk.IsFullScreenAdShowing());
    EXPECT_FALSE(w.sdk.IsCloseButtonShown());
    EXPECT_NEAR(*w.sdk.FullScreenAdSecondsLeft(), 3 - played, Slack);

    w.RunSeconds(3 - played - 0.1);
    EXPECT_FALSE(w.sdk.IsCloseButtonShown());
    w.RunSeconds(0.2);
    EXPECT_TRUE(w.sdk.IsCloseButtonShown());
    // Exactly 0 although the countdown ended about 0.1 seconds ago: the time left does not go
    // negative.
    EXPECT_EQ(*w.sdk.FullScreenAdSecondsLeft(), 0);
    w.sdk.PressClose();
    // The second press must not deliver a second close event.
    w.sdk.PressClose();
    w.RunSeconds(1);
    EXPECT_FALSE(w.sdk.IsFullScreenAdShowing());
    EXPECT_EQ(w.Count("InterstitialAdShowSucceeded"), 1);
    EXPECT_EQ(w.Count("InterstitialAdClosed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Patterns, InterstitialAcrossPauses, ::testing::ValuesIn(PauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MediationPause, AnInterstitialThatClosesItselfClosesOnceAfterItsUnpausedCountdown) {
    MediationWorld w;
    w.sdk.SetAutoComplete(true);
    w.sdk.SetInterstitialCloseDelay(3);
    w.LoadInterstitial();
    w.sdk.ShowInterstitial();
    w.RunSeconds(2);
    w.sdk.OnApplicationPause(true);
    // If pauses were counted, the single resume below would leave the ad frozen.
    w.sdk.OnApplicationPause(true);  // told twice, still one pause
    w.RunSeconds(300);
    w.sdk.OnApplicationPause(false);
    // 2 + 0.9 makes 2.9 of the 3 seconds, so the ad is still up; the next 0.2 take it past the
    // end.
    w.RunSeconds(0.9);
    EXPECT_TRUE(w.sdk.IsFullScreenAdShowing());
    w.RunSeconds(0.2);
    EXPECT_FALSE(w.sdk.IsFullScreenAdShowing());
    w.RunSeconds(5);
    EXPECT_EQ(w.Count("InterstitialAdClosed"), 1);
}

TEST(MediationPause, AnAdOpenedInTheBackgroundStartsOnReturn) {
    MediationWorld w;
    w.sdk.SetRewardedVideoDuration(5);
    w.RunSeconds(1);
    w.sdk.OnApplicationPause(true);
    w.sdk.ShowRewardedVideo();
    w.RunSeconds(60);
    // A minute in the background has used none of the 5 seconds.
    EXPECT_NEAR(*w.sdk.FullScreenAdSecondsLeft(), 5, Slack);
    w.sdk.OnApplicationPause(false);
    w.RunSeconds(4.9);
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 0);
    w.RunSeconds(0.2);
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 1);
}

TEST(MediationPause, AVideoLeftEarlyInTheBackgroundIsLeftOnReturnWithoutAReward) {
    MediationWorld w;
    w.RunSeconds(1);
    // Queued before the show, as it decides how that show will end.
    w.sdk.QueueRewardedVideoShow(ShowOutcome::Closed);
    w.sdk.OnApplicationPause(true);
    w.sdk.ShowRewardedVideo();
    w.RunSeconds(30);
    EXPECT_TRUE(w.sdk.IsFullScreenAdShowing());  // nobody leaves an ad they cannot see
    w.sdk.OnApplicationPause(false);
    w.RunSeconds(10);
    EXPECT_FALSE(w.sdk.IsFullScreenAdShowing());
    EXPECT_EQ(w.Count("RewardedVideoAdClosed"), 1);
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 0);
}

TEST(MediationPause, WithoutAnAdOnScreenAPauseChangesNothing) {
    MediationWorld w;
    w.sdk.OnApplicationPause(true);
    w.sdk.OnApplicationPause(false);
    // Without an ad the optional is empty, which is different from 0 seconds left.
    EXPECT_FALSE(w.sdk.FullScreenAdSecondsLeft());
    w.RunSeconds(1);
    ASSERT_TRUE(w.sdk.IsRewardedVideoAvailable());
    w.sdk.ShowRewardedVideo();
    w.RunSeconds(6);
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 1);
}

}  // namespace
}  // namespace mediation_test
