/*
 * Drives the banner, interstitial and rewarded video objects and the backoff that spaces out load
 * requests. The completion and backoff tests build their objects directly; the rest go through
 * ZestAds against a scripted mediation SDK, whose fill rate and latency decide what a load brings
 * and when. Waits and load answers come due while RunSeconds or RunFrames advances the world, so
 * those calls set the order of events: request, wait, answer, check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestRun.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "zest/ads/BannerAd.h"
#include "zest/ads/ExpBackoff.h"
#include "zest/ads/ExponentialBackoff.h"
#include "zest/ads/InterstitialAd.h"
#include "zest/ads/RewardedVideoAd.h"

namespace zest_test {
namespace {

using Zest::Ads::BannerAd;
using Zest::Ads::ExpBackoff;
using Zest::Ads::ExponentialBackoff;
using Zest::Ads::InterstitialAd;
using Zest::Ads::RewardedVideoAd;
using Zest::Ads::ZestAds;

class AdObjectsTest : public AdsTestRun {};

// Both full-screen formats complete the same way; a second completion (a close after the time-out's)
// finds no callbacks left.
TEST_F(AdObjectsTest, ACompletionRunsEveryCallbackOnceInOrder) {
    std::vector<std::string> calls;
    // Auto-fetch is off, so completing the ad does not ask for another.
    InterstitialAd interstitial("interstitial", false);
    interstitial.OnComplete.Add([&] { calls.push_back("fs conditions"); });
    interstitial.OnComplete.Add([&] { calls.push_back("fs game"); });
    RewardedVideoAd rewarded("rewardedvideo", false);
    rewarded.OnComplete.Add([&](bool earned) { calls.push_back("rv conditions " + engine::ToText(earned)); });
    rewarded.OnComplete.Add([&](bool earned) { calls.push_back("rv game " + engine::ToText(earned)); });

    engine::LogCapture log;
    interstitial.Complete();
    interstitial.OnAdClosedCallback();
    // The reward comes before the close, and the two calls together give each callback a single
    // True.
    rewarded.OnAdReceivedRewardCallback();
    rewarded.OnAdClosedCallback();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"fs conditions", "fs game", "rv conditions True", "rv game True"}));
    EXPECT_TRUE(
        log.Contains("ZestKit/InterstitialAd: InterstitialAd - AdUnit: interstitial - "
                     "AUTOFETCH IS DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE"));
    EXPECT_TRUE(
        log.Contains("ZestKit/RewardedVideoAd: RewardedVideoAd - AdUnit: rewardedvideo - "
                     "OnAdClosedCallback"));
}

TEST_F(AdObjectsTest, ACallbackAddedWhileTheCompletionRunsWaitsForTheNextOne) {
    InterstitialAd ad("interstitial", false);
    int later = 0;
    // Adding to the list from inside a running completion must neither run the new callback at
    // once nor lose it, so later goes from 0 to 1 only with the second Complete.
    ad.OnComplete.Add([&] { ad.OnComplete.Add([&] { ++later; }); });
    ad.Complete();
    EXPECT_EQ(later, 0);
    ad.Complete();
    EXPECT_EQ(later, 1);
}

TEST_F(AdObjectsTest, BackoffWaitsTheTableOnUnscaledTimeAndStaysOnItsLastDelay) {
    engine::Time::SetTimeScale(0);  // a paused game does not hold retries back
    std::vector<double> calls;
    ExpBackoff backoff([&] { calls.push_back(engine::Time::unscaledTimeAsDouble()); }, "Test");
    const double start = engine::Time::unscaledTimeAsDouble();
    engine::LogCapture log;
    double elapsed = 0;
    // Each Start moves the index on by one until it reaches 8, so of the eleven tries the ninth,
    // tenth and eleventh share the last delay.
    for (int i = 0; i < 11; ++i) {
        backoff.Start();
        const float delay = ExpBackoff::Delays[std::min<std::size_t>(i, ExpBackoff::Delays.size() - 1)];
        RunSeconds(delay + 0.05);
        // The callback is due at the end of the delay, so the extra 0.05 s of the run is added
        // only after the check and counts toward the next try. The tolerance grows with i because
        // small errors of each run can add up.
        elapsed += delay;
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(i + 1));
        EXPECT_NEAR(calls.back() - start, elapsed, 0.02 + 0.05 * i) << "try " << i;
        elapsed += 0.05;
    }
    EXPECT_EQ(backoff.CurrentDelayIndex(), 8);
    EXPECT_TRUE(log.Contains("ZestKit/ExponentialBackoff: Test will wait: 0.1 seconds before callback"));
    EXPECT_TRUE(log.Contains("ZestKit/ExponentialBackoff: Test will wait: 90 seconds before callback"));
    EXPECT_TRUE(log.Contains("ZestKit/ExponentialBackoff: Test calling callback..."));
}

TEST_F(AdObjectsTest, StartingTheBackoffWhileItWaitsChangesNothing) {
    int calls = 0;
    ExpBackoff backoff([&] { ++calls; }, "Test");
    backoff.Start();
    // Ignored while the first wait runs: a second advance would put the index at 2.
    backoff.Start();
    EXPECT_TRUE(backoff.IsWaiting());
    EXPECT_EQ(backoff.CurrentDelayIndex(), 1);
    RunSeconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(backoff.IsWaiting());

    backoff.Start();
    backoff.Reset();  // back to the first delay, and the wait is dropped
    EXPECT_FALSE(backoff.IsWaiting());
    EXPECT_EQ(backoff.CurrentDelayIndex(), 0);
    // Longer than the 1 s the dropped wait would have taken, so a callback still pending would
    // show.
    RunSeconds(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdObjectsTest, ABackoffThatEndsWithItsOwnerNeverCallsBack) {
    int calls = 0;
    {
        auto backoff = ExponentialBackoff::CreateExpBackoff([&] { ++calls; }, "Gone");
        // The owner leaves scope with the 0.1 s wait still open; the 1 s run after the block is
        // long enough for that wait to end.
        backoff->Start();
    }
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdObjectsTest, FiveLoadFailuresAreRetriedAfterTheTableAndASuccessStartsItAgain) {
    Sdk().SetFill(0);
    Sdk().SetLatency(0);
    ZestAds::Init(Config());
    RunFrames(2);  // the interstitial object is made in the second frame
    const double created = engine::Time::unscaledTimeAsDouble();
    // Requests fall at about 0.1, 1.1, 3.1, 7.1 and 15.1 s; the last second is well short of the
    // 15 s wait that follows.
    RunSeconds(0.1 + 1 + 2 + 4 + 8 + 1);
    const auto& loads = Sdk().interstitialLoadTimes();
    ASSERT_EQ(loads.size(), 5u);
    // Each wait starts when the failure of the try before arrives, a frame after the request.
    const double frame = 1.0 / 60;
    EXPECT_NEAR(loads[0] - created, 0.1, 0.02);
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(loads[i] - loads[i - 1], ExpBackoff::Delays[i] + frame, 0.02) << i;

    Sdk().SetFill(1);
    RunSeconds(15);  // the fifth failure's wait
    ASSERT_EQ(loads.size(), 6u);
    EXPECT_NEAR(loads[5] - loads[4], 15 + frame, 0.02);
    EXPECT_TRUE(ZestAds::IsInterstitialAvailable());

    // After a show the next ad is asked for 0.1 s after the completion, not after the next delay.
    int answers = 0;
    ZestAds::ShowInterstitial([&] { ++answers; }, true);
    RunSeconds(3.1);
    ASSERT_EQ(answers, 1);
    const double completed = engine::Time::unscaledTimeAsDouble();
    RunSeconds(0.5);
    ASSERT_EQ(loads.size(), 7u);
    EXPECT_LT(loads[6] - completed, 0.15);
}

TEST_F(AdObjectsTest, ABannerThatLoadsWhileHiddenStillReportsItsHeightOnce) {
    InitAds();
    int showing = 0, hiding = 0;
    int showingId = BannerAd::OnBannerShowing.Subscribe([&] { ++showing; });
    int hidingId = BannerAd::OnBannerHiding.Subscribe([&] { ++hiding; });
    std::vector<float> heights;
    ZestAds::ShowBanner([&](float height) { heights.push_back(height); });
    // Hidden before the load's 0.5 s latency is over: the height still reaches the caller, but no
    // showing event is raised.
    ZestAds::HideBanner();
    RunSeconds(1);
    EXPECT_EQ(heights, std::vector<float>{50});
    EXPECT_EQ(showing, 0);
    EXPECT_EQ(hiding, 1);
    EXPECT_FALSE(Sdk().IsBannerDisplayed());

    // The height callback was used up by the first load, so this show raises the event and adds no
    // second height.
    ZestAds::ShowBanner();
    RunSeconds(1);
    EXPECT_EQ(heights.size(), 1u);
    EXPECT_EQ(showing, 1);
    BannerAd::OnBannerShowing.Unsubscribe(showingId);
    BannerAd::OnBannerHiding.Unsubscribe(hidingId);
}

TEST_F(AdObjectsTest, ABannerLoadFailureHidesTheBackgroundButKeepsTheRequest) {
    Sdk().SetFill(0);
    InitAds();
    int hiding = 0;
    int hidingId = BannerAd::OnBannerHiding.Subscribe([&] { ++hiding; });
    engine::LogCapture log;
    // Must not run: a failed load has no height to report.
    ZestAds::ShowBanner([&](float) { FAIL(); });
    RunSeconds(1);
    EXPECT_EQ(hiding, 1);
    EXPECT_TRUE(
        log.Contains("ZestKit/BannerAd: BannerAd - AdUnit: banner - OnAdFailedCallback, error: No fill"));
    // Being turned down as already showing proves that the first request outlived the failure.
    ZestAds::ShowBanner();
    EXPECT_TRUE(log.Contains("ZestKit/ZestAds: Banner is already showing"));
    BannerAd::OnBannerHiding.Unsubscribe(hidingId);
}

TEST_F(AdObjectsTest, ClicksReachTheAnalyticsOfEachFormat) {
    InitAds();
    ZestAds::ShowBanner();
    RunSeconds(1);
    Sdk().ClickBanner();
    // Outcomes are queued before the shows that use them; the true asks for a click during the
    // show.
    Sdk().QueueInterstitialShow(sdk::mediation::ShowOutcome::Closed, true);
    Sdk().QueueRewardedVideoShow(sdk::mediation::ShowOutcome::Closed, true);
    ZestAds::ShowInterstitial(nullptr, true);
    RunSeconds(1);
    ZestAds::ShowRewardedVideo(nullptr);
    RunSeconds(3);
    std::vector<std::string> clicks;
    // The service's file may hold other events as well, so only names ending in click are kept, in
    // the order they were written.
    for (const auto& e : Events("firebase"))
        if (e.value("name", "").ends_with("click")) clicks.push_back(e.value("name", ""));
    EXPECT_EQ(clicks, (std::vector<std::string>{"bn_click", "fs_click", "rv_click"}));
}

}  // namespace
}  // namespace zest_test
