/*
 * Plays interstitial and rewarded shows through the mediation SDK and compares the events it
 * delivers with the outcome queued beforehand. A test builds a MediationWorld, lets an ad load,
 * queues an outcome, calls show and then advances time to a point where the ad must be closed or
 * still open. Two parameterized suites share the ShowCase rows, while the plain tests cover
 * delays, use of the queues and refused shows. An outcome has to be queued before the show that is
 * to consume it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediationTestWorld.h"

namespace mediation_test {
namespace {

using sdk::mediation::ShowOutcome;
using Strings = std::vector<std::string>;

struct ShowCase {
    // Becomes the suffix of the test name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* name;
    ShowOutcome outcome;
    bool click;
    // Expected names in delivery order with the ad-type prefix cut off: InterstitialAdReady is
    // listed as Ready.
    Strings events;
};

class InterstitialShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(InterstitialShow, ReportsWhatTheScriptSays) {
    const ShowCase& c = GetParam();
    MediationWorld w;
    w.sdk.SetAutoComplete(true);
    w.LoadInterstitial();
    w.sdk.QueueInterstitialShow(c.outcome, c.click);
    w.sdk.ShowInterstitial();
    EXPECT_FALSE(w.sdk.IsInterstitialReady());  // a show uses the loaded ad up
    // The default close delay is 3 seconds, so 5 leaves room for the close and for a stray event
    // after it.
    w.RunSeconds(5);
    EXPECT_EQ(w.Delivered("InterstitialAd"), c.events);
    EXPECT_FALSE(w.sdk.IsFullScreenAdShowing());
}

// Closed gives the same list as Watched, since an interstitial has no reward to lose. Silent drops
// only ShowSucceeded; the ad still opens and closes.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, InterstitialShow,
    ::testing::Values(
        ShowCase{"Watched", ShowOutcome::Watched, false, {"Ready", "Opened", "ShowSucceeded", "Closed"}},
        ShowCase{"WatchedAndClicked",
                 ShowOutcome::Watched,
                 true,
                 {"Ready", "Opened", "ShowSucceeded", "Clicked", "Closed"}},
        ShowCase{"ClosedAtOnce", ShowOutcome::Closed, false, {"Ready", "Opened", "ShowSucceeded", "Closed"}},
        ShowCase{"Failed", ShowOutcome::Failed, false, {"Ready", "ShowFailed"}},
        ShowCase{"StartNeverReported", ShowOutcome::Silent, false, {"Ready", "Opened", "Closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

class RewardedShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(RewardedShow, ReportsWhatTheScriptSays) {
    const ShowCase& c = GetParam();
    MediationWorld w;
    // Rewarded video gets no load call: one second after Init, past the 0.5 second latency, an ad
    // must be there.
    w.RunSeconds(1);
    w.sdk.QueueRewardedVideoShow(c.outcome, c.click);
    w.sdk.ShowRewardedVideo();
    w.RunSeconds(7);
    EXPECT_EQ(w.Delivered("RewardedVideoAd"), c.events);
    EXPECT_FALSE(w.sdk.IsFullScreenAdShowing());
}

// Closing early costs both Ended and Rewarded, while Silent loses only Started and still pays out.
// Late moves Rewarded behind Closed.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedShow,
    ::testing::Values(
        ShowCase{
            "Watched", ShowOutcome::Watched, false, {"Opened", "Started", "Ended", "Rewarded", "Closed"}},
        ShowCase{"WatchedAndClicked",
                 ShowOutcome::Watched,
                 true,
                 {"Opened", "Started", "Clicked", "Ended", "Rewarded", "Closed"}},
        ShowCase{"ClosedEarly", ShowOutcome::Closed, false, {"Opened", "Started", "Closed"}},
        ShowCase{"Failed", ShowOutcome::Failed, false, {"ShowFailed"}},
        ShowCase{"StartNeverReported", ShowOutcome::Silent, false, {"Opened", "Ended", "Rewarded", "Closed"}},
        ShowCase{"RewardAfterTheClose",
                 ShowOutcome::Late,
                 false,
                 {"Opened", "Started", "Ended", "Closed", "Rewarded"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediationShow, TimesComeFromTheSettings) {
    MediationWorld w;
    w.sdk.SetAutoComplete(true);
    w.sdk.SetInterstitialCloseDelay(2);
    w.sdk.SetRewardedVideoDuration(3);
    w.sdk.SetLateRewardDelay(1.5);
    w.LoadInterstitial();
    w.sdk.ShowInterstitial();
    // 1.9 stops just short of the 2 second close delay; the next 0.2 makes 2.1 and passes it.
    w.RunSeconds(1.9);
    EXPECT_TRUE(w.sdk.IsFullScreenAdShowing());
    w.RunSeconds(0.2);
    EXPECT_EQ(w.Count("InterstitialAdClosed"), 1);

    w.sdk.QueueRewardedVideoShow(ShowOutcome::Late);
    w.sdk.ShowRewardedVideo();
    w.RunSeconds(2.9);
    EXPECT_EQ(w.Count("RewardedVideoAdClosed"), 0);
    w.RunSeconds(0.2);
    EXPECT_EQ(w.Count("RewardedVideoAdClosed"), 1);
    // The late reward is timed from the close: closed at about 3, it is due at about 4.5. The two
    // checks fall at 2.9 + 0.2 + 1.3 = 4.4 and at 4.7.
    w.RunSeconds(1.3);
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 0);
    w.RunSeconds(0.3);
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 1);
}

TEST(MediationShow, ShowsBeyondTheScriptAreWatchedAndScriptsAreKeptPerFormat) {
    MediationWorld w;
    w.sdk.SetAutoComplete(true);
    w.sdk.QueueRewardedVideoShow(ShowOutcome::Failed);
    w.LoadInterstitial();
    w.sdk.ShowInterstitial();  // the rewarded script is not used up by an interstitial
    w.RunSeconds(4);
    w.sdk.ShowRewardedVideo();
    w.RunSeconds(1);
    // The first rewarded show took the queued Failed, so this one finds the queue empty and plays
    // as Watched.
    w.sdk.ShowRewardedVideo();
    w.RunSeconds(6);
    EXPECT_EQ(w.Count("InterstitialAdShowSucceeded"), 1);
    EXPECT_EQ(w.Count("RewardedVideoAdShowFailed"), 1);
    EXPECT_EQ(w.Count("RewardedVideoAdRewarded"), 1);
}

TEST(MediationShow, ShowsWithNothingLoadedAreReportedAsFailed) {
    MediationWorld w(false);
    w.sdk.ShowInterstitial();
    w.sdk.ShowRewardedVideo();
    // Nothing was loaded because Init was skipped; one frame is enough to deliver both failures,
    // in call order.
    w.engine.Frame();
    EXPECT_EQ(w.sdk.deliveredEvents(), (Strings{"InterstitialAdShowFailed", "RewardedVideoAdShowFailed"}));
}

TEST(MediationShow, ASecondShowOverAnOpenAdIsReportedAsFailed) {
    MediationWorld w;
    // With auto-complete off the interstitial stays open, so the rewarded show is sure to meet it.
    w.sdk.SetAutoComplete(false);
    w.LoadInterstitial();
    w.sdk.ShowInterstitial();
    w.sdk.ShowRewardedVideo();
    w.RunSeconds(0.1);
    EXPECT_EQ(w.Count("RewardedVideoAdShowFailed"), 1);
    EXPECT_TRUE(w.sdk.IsFullScreenAdShowing());
    EXPECT_TRUE(w.sdk.IsRewardedVideoAvailable());  // still there for later
}

}  // namespace
}  // namespace mediation_test
