#include "zest/ads/ZestAds.h"

#include "zest/ZestGameConfig.h"
#include "zest/ZestTestRun.h"
#include "zest/ads/InterstitialAdDisplayConditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zest::ZestGameConfig;
using Zest::Ads::ZestAds;

namespace {

class ZestAdsTest : public zest_test::ZestTestRun {
protected:
    ZestAdsTest() {
        ZestAds::SetRoutineRunner(
            [this](engine::Routine routine) { host->StartRoutine(std::move(routine)); });
    }
};

TEST_F(ZestAdsTest, InitRequestsTheThreeUnitsWithoutLoggingTheAppKey) {
    ZestGameConfig config;
    config.IronSrc.IronSourceAndroidAppKey = "SECRETANDROIDKEY";
    config.IronSrc.IronSourceIOSAppKey = "SECRETIOSKEY";
    engine::LogCapture capture;
    ZestAds::Init(config);
    EXPECT_TRUE(
        capture.Contains("ZestKit/ZestAds: Initializing Ads with: banner, interstitial, rewardedvideo"));
    RunFrames(4);

    // Without the mediation adapter the steps say so and no ad object exists.
    EXPECT_TRUE(
        capture.Contains(engine::LogChannel::Warning, "no banner object is created for ad unit banner"));
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning, "no rewarded video object is created"));
    EXPECT_FALSE(ZestAds::IsInterstitialAvailable());
    EXPECT_FALSE(ZestAds::IsRewardedVideoAvailable());
    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.text.find("SECRET"), std::string::npos) << entry.text;
}

TEST_F(ZestAdsTest, InitWithoutARoutineRunnerIsReported) {
    ZestAds::SetRoutineRunner(nullptr);
    engine::LogCapture capture;
    ZestAds::Init(ZestGameConfig{});
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "No routine runner is set"));
}

TEST_F(ZestAdsTest, RefusedShowsAnswerAtOnce) {
    engine::LogCapture capture;
    int interstitialAnswers = 0;
    ZestAds::ShowInterstitial([&] { ++interstitialAnswers; }, false);
    EXPECT_EQ(interstitialAnswers, 1);
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: No registered interstitial ad unit."));

    std::vector<bool> rewardedAnswers;
    ZestAds::ShowRewardedVideo([&](bool earned) { rewardedAnswers.push_back(earned); });
    EXPECT_EQ(rewardedAnswers, std::vector<bool>{false});
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: No registered rewarded video ad unit."));

    // No callback at all is fine too.
    ZestAds::ShowInterstitial(nullptr, true);
    ZestAds::ShowRewardedVideo(nullptr);
}

TEST_F(ZestAdsTest, BannerRequestsBeforeTheSdkIsReadyAreRemembered) {
    engine::LogCapture capture;
    std::vector<std::string> heights;
    ZestAds::ShowBanner([&](float) { heights.push_back("first"); });
    ZestAds::ShowBanner([&](float) { heights.push_back("second"); });
    EXPECT_EQ(capture.Count("ZestKit/ZestAds: Banner will show after Ads SDK init"), 2);
    EXPECT_FALSE(capture.Contains("Showing banner ..."));

    ZestAds::HideBanner();
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAds: Banner will no longer show after Ads SDK init"));
    EXPECT_TRUE(heights.empty());
}

TEST_F(ZestAdsTest, GamesPlayedCountTowardsTheConditionsInForce) {
    ZestAds::SetInterstitialAdsDisplayConditions(4);
    ZestAds::OnGamePlayed();
    ZestAds::OnGamePlayed();
    const auto& conditions = ZestAds::GetInterstitialAdDisplayConditions();
    EXPECT_EQ(conditions.ToString(), "Ads conditions set to: 30/30/4");
    EXPECT_EQ(conditions.GamesPlayedSinceLastInterstitial(), 2);

    // A replacement starts the count again.
    ZestAds::SetInterstitialAdsDisplayConditions(10, 20, 1);
    EXPECT_EQ(ZestAds::GetInterstitialAdDisplayConditions().GamesPlayedSinceLastInterstitial(), 0);
    EXPECT_EQ(ZestAds::GetInterstitialAdDisplayConditions().ToString(), "Ads conditions set to: 10/20/1");
}

TEST_F(ZestAdsTest, EachRunStartsWithTheDefaultConditions) {
    ZestAds::SetInterstitialAdsDisplayConditions(1, 2, 3);
    Relaunch();
    EXPECT_EQ(ZestAds::GetInterstitialAdDisplayConditions().ToString(), "Ads conditions set to: 30/30/3");
}

}  // namespace
