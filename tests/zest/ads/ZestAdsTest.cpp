/*
 * Checks the static ad facade as a game calls it: start-up in steps, requests made too early,
 * refusals, banners, and the removal of ads while one is open. A full-screen request with a
 * callback is answered once, whether by refusal, completion or removal, while a refused or
 * replaced banner request drops its callback. Tests that look at start-up itself call Init and
 * step through frames; the others use InitAds to begin with the units ready. Settings for the SDK,
 * such as fill, have to be made before that start-up.
 */
#include "zest/ads/ZestAds.h"

#include "AdsTestRun.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "zest/ZestGameConfig.h"
#include "zest/ads/InterstitialAdDisplayConditions.h"
#include "zest/ads/ironsrc/IronSrcWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;
using Zest::ZestGameConfig;
using Zest::Ads::AdUnits;
using Zest::Ads::ZestAds;
using Zest::Ads::IronSrcMediation::IronSrcWrapper;

namespace zest_test {
namespace {

class ZestAdsTest : public AdsTestRun {};

// Init only logs and schedules the work, so the SDK is untouched when it returns. Each following
// frame then initialises one unit, in the order banner, interstitial, rewarded video.
TEST_F(ZestAdsTest, InitCreatesBannerInterstitialAndRewardedVideoOneFrameApart) {
    engine::LogCapture capture;
    ZestAds::Init(Config());
    EXPECT_TRUE(
        capture.Contains("ZestKit/ZestAds: Initializing Ads with: banner, interstitial, rewardedvideo"));
    EXPECT_FALSE(IronSrcWrapper::IsSdkInitialized());

    // Reads the three units in their start-up order, so {true, true, false} means that only the
    // rewarded video is still to come.
    auto initialised = [] {
        return std::vector<bool>{Sdk().IsAdUnitInitialized(IronSource::BANNER),
                                 Sdk().IsAdUnitInitialized(IronSource::INTERSTITIAL),
                                 Sdk().IsAdUnitInitialized(IronSource::REWARDED_VIDEO)};
    };
    RunFrames(1);
    EXPECT_EQ(initialised(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(IronSrcWrapper::IsSdkInitialized());
    EXPECT_TRUE(capture.Contains("ZestKit/BannerAd: Creating banner for ad unit banner"));
    RunFrames(1);
    EXPECT_EQ(initialised(), (std::vector<bool>{true, true, false}));
    RunFrames(1);
    EXPECT_EQ(initialised(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(Sdk().UsesAppKey(AndroidKey));  // the platform's key from the settings

    // An initialised unit has no ad yet; the extra second gives both full-screen ads time to load.
    RunSeconds(1);
    EXPECT_TRUE(ZestAds::IsInterstitialAvailable());
    EXPECT_TRUE(ZestAds::IsRewardedVideoAvailable());
    // Searches every line captured since before Init, and prints the offending line if the marker
    // text turns up in one.
    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.text.find("SECRET"), std::string::npos) << entry.text;
}

// An empty unit name means that this kind of ad is never created. The start-up must skip it and go
// on to the rewarded video behind it.
TEST_F(ZestAdsTest, AnEmptyInterstitialUnitIsLeftOutAndTheRewardedVideoStillComes) {
    engine::LogCapture capture;
    ZestAds::Init(Config(), AdUnits("banner", "", "rewardedvideo"));
    RunSeconds(1);
    EXPECT_TRUE(capture.Contains(
        "ZestKit/ZestAds: Interstitial ad unit is empty, no interstitial ad will be fetched or displayed."));
    EXPECT_FALSE(Sdk().IsAdUnitInitialized(IronSource::INTERSTITIAL));
    EXPECT_FALSE(ZestAds::IsInterstitialAvailable());
    EXPECT_TRUE(ZestAds::IsRewardedVideoAvailable());

    Answers answers;
    // Ignoring the conditions does not help without a unit. The request is refused and its
    // callback runs before the call returns, as no time passes before the check.
    ZestAds::ShowInterstitial(answers.Interstitial(), true);
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: No registered interstitial ad unit."));
}

TEST_F(ZestAdsTest, InitWithoutARoutineRunnerIsReported) {
    // Takes the runner away before Init, which must then report its absence on the error channel.
    ZestAds::SetRoutineRunner(nullptr);
    engine::LogCapture capture;
    ZestAds::Init(ZestGameConfig{});
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "No routine runner is set"));
}

// Without Init no unit is registered. A refused interstitial simply calls back, while a refused
// rewarded video answers false so that the game grants nothing.
TEST_F(ZestAdsTest, RefusedShowsAnswerAtOnce) {
    engine::LogCapture capture;
    Answers answers;
    ZestAds::ShowInterstitial(answers.Interstitial(), false);
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: No registered interstitial ad unit."));

    ZestAds::ShowRewardedVideo(answers.Rewarded());
    EXPECT_EQ(answers.rewarded, std::vector<bool>{false});
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: No registered rewarded video ad unit."));

    // No callback at all is fine too.
    ZestAds::ShowInterstitial(nullptr, true);
    ZestAds::ShowRewardedVideo(nullptr);
}

TEST_F(ZestAdsTest, AdsThatAreNotLoadedYetAreRefusedAtOnce) {
    // Zero fill leaves every load without an ad. It has to be set before InitAds, because the
    // first loads start there.
    Sdk().SetFill(0);
    InitAds();
    engine::LogCapture capture;
    Answers answers;
    ZestAds::ShowInterstitial(answers.Interstitial(), true);
    ZestAds::ShowRewardedVideo(answers.Rewarded());
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_EQ(answers.rewarded, std::vector<bool>{false});
    // The units exist this time, so the message differs from the one for a missing unit, though
    // the callers get the same answers.
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: Interstitial ad is not loaded yet."));
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: Rewarded video ad is not loaded yet."));
}

// Both early requests are logged, but only one is remembered: the second replaces the first, whose
// callback never runs. The surviving callback receives the banner height, which gives the text
// "second 50".
TEST_F(ZestAdsTest, OnlyTheLastBannerRequestBeforeInitialisationRuns) {
    engine::LogCapture capture;
    std::vector<std::string> calls;
    ZestAds::ShowBanner([&](float) { calls.push_back("first"); });
    ZestAds::ShowBanner([&](float height) { calls.push_back("second " + engine::ToText(height)); });
    EXPECT_EQ(capture.Count("ZestKit/ZestAds: Banner will show after Ads SDK init"), 2);
    EXPECT_FALSE(capture.Contains("Showing banner ..."));

    InitAds();
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: Showing banner called before initialization ..."));
    EXPECT_EQ(calls, std::vector<std::string>{"second 50"});
    EXPECT_TRUE(Sdk().IsBannerDisplayed());
    // The remembered request must be used up by its first run, so five more seconds may not bring
    // another call.
    RunSeconds(5);
    EXPECT_EQ(calls.size(), 1u);
}

// Hiding before start-up cancels the remembered request. The load count of 0 shows that the banner
// was not even fetched, rather than fetched and kept hidden.
TEST_F(ZestAdsTest, ABannerHiddenBeforeInitialisationIsNotShownAfterIt) {
    engine::LogCapture capture;
    int calls = 0;
    ZestAds::ShowBanner([&](float) { ++calls; });
    ZestAds::HideBanner();
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: Banner will no longer show after Ads SDK init"));
    InitAds();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Sdk().bannerLoadCount(), 0);
}

TEST_F(ZestAdsTest, ABannerAlreadyShowingDropsTheNewRequest) {
    InitAds();
    std::vector<std::string> calls;
    ZestAds::ShowBanner([&](float) { calls.push_back("first"); });
    engine::LogCapture capture;
    // This request follows the first with no time in between, and the banner already counts as
    // showing. The request and its callback are both dropped, and nothing more is loaded.
    ZestAds::ShowBanner([&](float) { calls.push_back("second"); });
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: Banner is already showing"));
    RunSeconds(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(Sdk().bannerLoadCount(), 1);

    ZestAds::HideBanner();
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: Hiding banner ..."));
    EXPECT_FALSE(Sdk().IsBannerDisplayed());
    ZestAds::HideBanner();
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: Banner is not displayed"));
    ZestAds::ShowBanner();  // shown again, and loaded anew
    RunSeconds(1);
    EXPECT_TRUE(Sdk().IsBannerDisplayed());
    // The new show was asked for without a callback, and the one from the earlier request is not
    // used again.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(Sdk().bannerLoadCount(), 2);
}

TEST_F(ZestAdsTest, WithoutBannerAndInterstitialObjectsRequestsAreRefused) {
    InitAds();
    ZestAds::ShowBanner();
    RunSeconds(1);
    ZestAds::DisableBannerAndInterstitial();
    EXPECT_FALSE(Sdk().IsBannerDisplayed());  // the displayed banner went with its object

    engine::LogCapture capture;
    Answers answers;
    // A refused banner request must not call back, so this callback fails the test if it runs. The
    // refused interstitial below is still answered.
    ZestAds::ShowBanner([&](float) { FAIL(); });
    ZestAds::HideBanner();
    ZestAds::ShowInterstitial(answers.Interstitial(), true);
    // The message is counted twice because showing and hiding both look for the missing banner.
    EXPECT_EQ(capture.Count("ZestKit/ZestAds: No registered banner ad unit."), 2);
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: No registered interstitial ad unit."));
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_TRUE(ZestAds::IsRewardedVideoAvailable());  // the rewarded video stays
}

// The ad is held open so that the removal happens in the middle of the show. The removal itself
// has to answer the waiting caller, before any time passes.
TEST_F(ZestAdsTest, DisablingDuringAnInterstitialAnswersItsCallerOnce) {
    InitAds();
    Sdk().SetAutoComplete(false);
    Answers answers;
    ZestAds::ShowInterstitial(answers.Interstitial(), true);
    RunSeconds(1);
    ZestAds::DisableBannerAndInterstitial();
    EXPECT_EQ(answers.interstitial, 1);
    RunSeconds(10);  // neither the time-out nor a late close can answer again
    Sdk().PressClose();
    RunSeconds(1);
    EXPECT_EQ(answers.interstitial, 1);
}

// The callback runs while the interstitial is completing, and it removes that same interstitial.
// The completion must cope with this, and the ten seconds also take the run past the five-second
// time-out.
TEST_F(ZestAdsTest, AnInterstitialCallbackMayDisableTheAds) {
    InitAds();
    Answers answers;
    ZestAds::ShowInterstitial(
        [&] {
            ++answers.interstitial;
            ZestAds::DisableBannerAndInterstitial();
        },
        true);
    RunSeconds(10);
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_FALSE(ZestAds::IsInterstitialAvailable());
}

// A request made while another is pending is neither refused nor shown as a second ad. Its
// callback joins the first, and one completion runs both in the order of the requests.
TEST_F(ZestAdsTest, TwoRequestsBeforeTheCompletionAreBothAnsweredInOrderByIt) {
    InitAds();
    std::vector<int> order;
    ZestAds::ShowInterstitial([&] { order.push_back(1); }, true);
    ZestAds::ShowInterstitial([&] { order.push_back(2); }, true);
    RunSeconds(2);
    EXPECT_TRUE(order.empty());
    RunSeconds(8);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ZestAdsTest, GamesPlayedCountTowardsTheConditionsInForce) {
    // The form with one argument changes only the number of games and leaves both times at 30.
    ZestAds::SetInterstitialAdsDisplayConditions(4);
    ZestAds::OnGamePlayed();
    ZestAds::OnGamePlayed();
    const auto& conditions = ZestAds::GetInterstitialAdDisplayConditions();
    EXPECT_EQ(conditions.ToString(), "Ads conditions set to: 30/30/4");
    EXPECT_EQ(conditions.GamesPlayedSinceLastInterstitial(), 2);

    // A replacement starts the count again.
    ZestAds::SetInterstitialAdsDisplayConditions(10, 20, 1);
    // The conditions are fetched again here instead of through the reference above, so the check
    // reads the set that is now in force.
    EXPECT_EQ(ZestAds::GetInterstitialAdDisplayConditions().GamesPlayedSinceLastInterstitial(), 0);
    EXPECT_EQ(ZestAds::GetInterstitialAdDisplayConditions().ToString(), "Ads conditions set to: 10/20/1");
}

// The custom values 1/2/3 must not survive a relaunch; the next run is back at 30/30/3.
TEST_F(ZestAdsTest, EachRunStartsWithTheDefaultConditions) {
    ZestAds::SetInterstitialAdsDisplayConditions(1, 2, 3);
    RelaunchAds();
    EXPECT_EQ(ZestAds::GetInterstitialAdDisplayConditions().ToString(), "Ads conditions set to: 30/30/3");
}

TEST_F(ZestAdsTest, ConsentAndPauseReachTheNetwork) {
    // Consent is given before start-up and has to reach the SDK ahead of its first initialisation,
    // which the SDK records separately from the value.
    ZestAds::SetConsent(true);
    InitAds();
    EXPECT_TRUE(Sdk().consentGivenBeforeInit());
    EXPECT_EQ(Sdk().consent(), true);
    ZestAds::AppPause(true);
    EXPECT_TRUE(Sdk().isPaused());
    ZestAds::AppPause(false);
    EXPECT_FALSE(Sdk().isPaused());
}

}  // namespace
}  // namespace zest_test
