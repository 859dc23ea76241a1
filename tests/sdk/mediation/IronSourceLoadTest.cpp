#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MediationTestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace mediation_test {
namespace {

using Strings = std::vector<std::string>;

TEST(MediationLoad, InterstitialAnswersAfterTheLatencyOnTheMainThread) {
    MediationWorld w;
    int ready = 0;
    w.sdk.OnInterstitialAdReady.Subscribe([&] { ++ready; });
    w.sdk.LoadInterstitial();
    EXPECT_EQ(ready, 0);  // never within the call
    // The answer is due between 0.45 and 0.55 seconds after the call, so the two steps enclose it
    // from both sides.
    w.RunSeconds(0.45);
    EXPECT_EQ(ready, 0);
    w.RunSeconds(0.1);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(w.sdk.IsInterstitialReady());
}

// On a real clock a frame may land a hair before an answer is due, where the routine's single-precision
// wait already counts as over: the answer still comes, on a later frame.
TEST(MediationLoad, AnAnswerIsNotLostToAFrameJustBeforeItIsDue) {
    for (double latency : {0.7, 0.3, 1.1}) {
        SCOPED_TRACE(latency);
        MediationWorld w;
        w.sdk.SetLatency(latency);
        int ready = 0;
        w.sdk.OnInterstitialAdReady.Subscribe([&] { ++ready; });
        w.sdk.LoadInterstitial();
        // Frames of at most 0.25 s (the engine caps a frame's step) up to just before the answer is due.
        for (double left = latency - 5e-7; left > 0; left -= 0.25) w.engine.Frame(std::min(left, 0.25));
        EXPECT_EQ(ready, 0);
        w.engine.Frame(1.0 / 60);
        w.engine.Frame(1.0 / 60);
        EXPECT_EQ(ready, 1);
    }
}

struct FillCase {
    const char* name;
    double fill;
    Strings events;
};

class MediationFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(MediationFill, DecidesEveryFormatsLoad) {
    const FillCase& c = GetParam();
    // Passing false leaves Init to the test, so the fill is in place before Init starts the first
    // rewarded video load.
    MediationWorld w(false);
    w.sdk.SetFill(c.fill);
    w.sdk.Init(MediationWorld::AppKey,
               {IronSource::BANNER, IronSource::INTERSTITIAL, IronSource::REWARDED_VIDEO});
    std::vector<std::string> errors;
    w.sdk.OnInterstitialAdLoadFailed.Subscribe(
        [&](const sdk::mediation::IronSourceError& e) { errors.push_back(e.GetDescription()); });
    w.sdk.LoadInterstitial();
    w.sdk.LoadBanner(sdk::mediation::IronSourceBannerSize::BANNER,
                     sdk::mediation::IronSourceBannerPosition::BOTTOM);
    w.RunSeconds(1);
    // The order matters: the video's load began in Init and so comes first. Without fill it
    // reports nothing, as its availability stays false, and just the two requested formats report
    // a failure.
    Strings events = w.sdk.deliveredEvents();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(w.sdk.IsRewardedVideoAvailable(), c.fill == 1);
    EXPECT_EQ(w.sdk.IsBannerDisplayed(), c.fill == 1);
    EXPECT_EQ(errors, c.fill == 0 ? Strings{"No fill"} : Strings{});
}

INSTANTIATE_TEST_SUITE_P(
    Fill, MediationFill,
    ::testing::Values(
        FillCase{"Always", 1, {"RewardedVideoAvailabilityChanged", "InterstitialAdReady", "BannerAdLoaded"}},
        FillCase{"Never", 0, {"InterstitialAdLoadFailed", "BannerAdLoadFailed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediationLoad, FillChanceFollowsTheEngineRandom) {
    MediationWorld w;
    w.sdk.SetFill(0.5);
    // Without latency a single frame delivers each answer, so the 200 loads need 200 frames.
    w.sdk.SetLatency(0);
    // A fixed seed makes the draws the same in each run.
    engine::Random::InitState(7);
    int ready = 0, failed = 0;
    w.sdk.OnInterstitialAdReady.Subscribe([&] { ++ready; });
    w.sdk.OnInterstitialAdLoadFailed.Subscribe([&](const auto&) { ++failed; });
    for (int i = 0; i < 200; ++i) {
        w.sdk.LoadInterstitial();
        w.engine.Frame();
    }
    EXPECT_EQ(ready + failed, 200);
    // About 100 of 200 are expected each way. The limit of 60 leaves room for chance but fails if
    // the fill is ignored.
    EXPECT_GT(ready, 60);
    EXPECT_GT(failed, 60);
}

TEST(MediationLoad, UnitsThatWereNotInitialisedFailToLoad) {
    MediationWorld w(false);
    w.sdk.Init(MediationWorld::AppKey, {IronSource::BANNER});
    // A unit left out of Init answers with the usual failure event and not with silence.
    w.sdk.LoadInterstitial();
    w.RunSeconds(1);
    EXPECT_EQ(w.sdk.deliveredEvents(), Strings{"InterstitialAdLoadFailed"});
    EXPECT_FALSE(w.sdk.IsRewardedVideoAvailable());
    EXPECT_TRUE(w.sdk.IsAdUnitInitialized(IronSource::BANNER));
    EXPECT_FALSE(w.sdk.IsAdUnitInitialized(IronSource::INTERSTITIAL));
}

TEST(MediationLoad, AnEmptyAppKeyInitialisesNothing) {
    MediationWorld w(false);
    engine::LogCapture log;
    w.sdk.Init("", {IronSource::INTERSTITIAL});
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "the app key is empty"));
    EXPECT_FALSE(w.sdk.IsAdUnitInitialized(IronSource::INTERSTITIAL));
}

TEST(MediationLoad, TheAppKeyIsKeptButNeverLogged) {
    // Created before the world, so the lines logged while the world is set up are searched as
    // well.
    engine::LogCapture log;
    MediationWorld w(false);
    w.sdk.SetConsent(true);
    w.sdk.Init(MediationWorld::AppKey,
               {IronSource::BANNER, IronSource::INTERSTITIAL, IronSource::REWARDED_VIDEO});
    // A second Init must not replace the key, as UsesAppKey confirms below. This key contains
    // SECRET, the text the log is searched for.
    w.sdk.Init("ANOTHERSECRETKEY", {IronSource::BANNER});
    w.sdk.OnApplicationPause(true);
    w.sdk.LoadInterstitial();
    w.RunSeconds(1);
    EXPECT_TRUE(w.sdk.UsesAppKey(MediationWorld::AppKey));
    EXPECT_TRUE(w.sdk.consentGivenBeforeInit());
    EXPECT_TRUE(w.sdk.isPaused());
    // With an empty log the loop would check nothing and the test would still pass.
    ASSERT_FALSE(log.Entries().empty());
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("SECRET"), std::string::npos) << entry.text;
    }
}

TEST(MediationLoad, ARewardedVideoIsLoadedAgainAfterEachShow) {
    MediationWorld w;
    w.RunSeconds(1);
    ASSERT_TRUE(w.sdk.IsRewardedVideoAvailable());
    w.sdk.ShowRewardedVideo();
    // Showing uses up the loaded video at once.
    EXPECT_FALSE(w.sdk.IsRewardedVideoAvailable());
    w.RunSeconds(5.2);  // played to the end
    EXPECT_FALSE(w.sdk.IsRewardedVideoAvailable());
    // The new load starts when the video ends, so this step has to cover its latency.
    w.RunSeconds(0.6);
    EXPECT_TRUE(w.sdk.IsRewardedVideoAvailable());
}

TEST(MediationLoad, AnUnfilledRewardedVideoIsTriedAgain) {
    MediationWorld w(false);
    w.sdk.SetFill(0);
    w.sdk.Init(MediationWorld::AppKey, {IronSource::REWARDED_VIDEO});
    w.RunSeconds(3);
    EXPECT_FALSE(w.sdk.IsRewardedVideoAvailable());
    w.sdk.SetFill(1);
    // One second more than the retry interval, so the answer of the new load fits in too. The test
    // makes no load call itself.
    w.RunSeconds(IronSource::RewardedVideoRetrySeconds + 1);
    EXPECT_TRUE(w.sdk.IsRewardedVideoAvailable());
}

}  // namespace
}  // namespace mediation_test
