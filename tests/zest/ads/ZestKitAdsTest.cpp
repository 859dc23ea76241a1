// The game's view of ads: the facade over the real start-up in production mode, headless, with the
// mediation stand-in scripted per case.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/mediation/BannerStrip.h"
#include "sdk/mediation/IronSource.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/zest/ZestTestRun.h"
#include "zest/ZestBehaviour.h"
#include "zest/ZestKit.h"
#include "zest/ads/BannerBackground.h"

namespace zest_test {
namespace {

using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;
using Zest::ZestKit;
namespace rc = sdk::remoteconfig;

class ZestKitAdsTest : public ZestTestRun {
protected:
    // The mediation agent and the remote configuration are shared by the whole process, so both
    // are reset before and after each test. Otherwise one test's script would carry over into the
    // next.
    ZestKitAdsTest() {
        IronSource::ResetDefaults();
        rc::RemoteConfig::Instance().Reset();
        // Fetches that never finish make the start-up wait its full time, so the game starts at a
        // predictable moment before the 16th second.
        rc::RemoteConfig::Instance().SetNeverCompleteFetches(true);
        // Scripted before the start-up first talks to the network.
        Sdk().SetFill(1);
        Sdk().SetLatency(0.5);
        BuildScene();
    }
    ~ZestKitAdsTest() override {
        rc::RemoteConfig::Instance().Reset();
        IronSource::ResetDefaults();
    }

    static IronSource& Sdk() { return IronSource::Agent(); }

    // As the scene assembly does: the start-up component with its loading screen and a banner
    // background template (a strip as tall as the banner, on a canvas just under it).
    void BuildScene() {
        engine::GameObject* background = engine::GameObject::CreateTemplate("BannerBackground");
        engine::RectTransform::Of(background);
        background->AddComponent<engine::Canvas>()->sortingOrder =
            sdk::mediation::BannerStrip::SortingOrder - 1;
        sdk::mediation::BannerStrip::ScaleInPoints(*background->AddComponent<engine::CanvasScaler>());
        background->AddComponent<Zest::Ads::BannerBackground>();
        engine::GameObject* strip = engine::GameObject::Create("Strip", background->transform());
        auto* rt = engine::RectTransform::Of(strip);
        rt->SetAnchors({0, 0}, {1, 0});
        rt->SetPivot({0.5f, 0});
        rt->SetSizeDelta({0, float(sdk::mediation::BannerStrip::HeightPoints)});
        strip->AddComponent<engine::Image>()->color = engine::Color::FromHex(0x0E1626);

        engine::GameObject* loading = engine::GameObject::Create("startGameLoadingCanvas");
        loading->SetActive(false);
        auto* zb = Zest::SharedInstances::Make<Zest::ZestBehaviour>(*engine::GameObject::Create("Zest"));
        zb->DevMode = Zest::DevelopmentMode::Production;
        zb->startGameLoadingCanvas = loading;
        zb->bannerBackgroundTemplate = background;
        zb->setupFinishedAndStartGame = [this] {
            ++started;
            ZestKit::SetInterstitialAdsDisplayConditions("30;30;2");
            ZestKit::ShowBanner([this](float height) { bannerHeights.push_back(height); });
        };
    }

    // The copy the start-up made, active or not.
    static engine::GameObject* BannerBackgroundInScene() {
        // The template carries the same component, so it is skipped explicitly. Inactive objects
        // are not skipped, because the copy is hidden until a banner shows. The result is null if
        // no copy exists.
        for (engine::Transform* root : engine::Scene::Current().roots())
            if (root->gameObject()->GetComponent<Zest::Ads::BannerBackground>() &&
                !root->gameObject()->isTemplate())
                return root->gameObject();
        return nullptr;
    }

    int started = 0;
    std::vector<float> bannerHeights;
};

TEST_F(ZestKitAdsTest, TheBannerBackgroundIsVisibleExactlyWhileTheBannerShows) {
    // Two frames are enough for the start-up to make its copy, which must be hidden while there is
    // no banner.
    RunFrames(2);
    engine::GameObject* background = BannerBackgroundInScene();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->activeSelf());
    RunSeconds(16);  // the A/B values never come: the game starts after the longest wait
    ASSERT_EQ(started, 1);
    EXPECT_EQ(bannerHeights, std::vector<float>{50});
    EXPECT_TRUE(Sdk().IsBannerDisplayed());
    EXPECT_TRUE(background->activeSelf());

    ZestKit::HideBanner();
    EXPECT_FALSE(Sdk().IsBannerDisplayed());
    EXPECT_FALSE(background->activeSelf());

    // Without fill the banner is requested but never appears. The background must follow the
    // banner that is really displayed, not the request.
    Sdk().SetFill(0);
    ZestKit::ShowBanner();
    RunSeconds(1);
    EXPECT_FALSE(background->activeSelf());
    EXPECT_EQ(bannerHeights.size(), 1u);
}

// One scripted show and the answer the game should get. An empty outcome stands for a network that
// has no video to offer.
struct RewardedCase {
    const char* name;
    std::optional<ShowOutcome> outcome;  // none: no video to fill
    bool click;
    double lateReward;
    bool earned;
};

class ZestKitRewardedVideo : public ZestKitAdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(ZestKitRewardedVideo, AnswersOnceAndTrueOnlyForAFullWatch) {
    const RewardedCase& c = GetParam();
    // The fill, the outcome and the reward delay are all set before any time runs, because the
    // videos are loaded during the start-up below.
    if (!c.outcome) Sdk().SetFill(0);
    if (c.outcome) Sdk().QueueRewardedVideoShow(*c.outcome, c.click);
    Sdk().SetLateRewardDelay(c.lateReward);
    RunSeconds(17);
    ASSERT_EQ(started, 1);
    EXPECT_EQ(ZestKit::IsRewardedVideoAvailable(), c.outcome.has_value());

    std::vector<bool> answers;
    ZestKit::ShowRewardedVideo([&](bool earned) { answers.push_back(earned); });
    // Without a video the answer must be there before time advances. The check after the wait then
    // proves that no second answer follows.
    if (!c.outcome) {
        EXPECT_EQ(answers, std::vector<bool>{false});  // at once
    }
    // Long enough for the whole show and the wait for a late reward. Comparing the complete list
    // catches a missing answer as well as a repeated one.
    RunSeconds(20);
    EXPECT_EQ(answers, std::vector<bool>{c.earned});
    EXPECT_FALSE(Sdk().IsFullScreenAdShowing());
}

// The cases cover a full watch, an early close, a failure and missing events. A show whose start
// is never reported still earns its reward, a click changes nothing, and the two late rewards lie
// on either side of the one-second wait.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZestKitRewardedVideo,
    ::testing::Values(RewardedCase{"Watched", ShowOutcome::Watched, false, 0.5, true},
                      RewardedCase{"WatchedWithAClick", ShowOutcome::Watched, true, 0.5, true},
                      RewardedCase{"ClosedEarly", ShowOutcome::Closed, false, 0.5, false},
                      RewardedCase{"FailedToShow", ShowOutcome::Failed, false, 0.5, false},
                      RewardedCase{"StartNeverReported", ShowOutcome::Silent, false, 0.5, true},
                      RewardedCase{"RewardHalfASecondAfterTheClose", ShowOutcome::Late, false, 0.5, true},
                      RewardedCase{"RewardTooLateAfterTheClose", ShowOutcome::Late, false, 1.5, false},
                      RewardedCase{"NoFill", std::nullopt, false, 0.5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With autoComplete false the ad stays open until PressClose, which leaves the answer to the
// time-out.
struct InterstitialCase {
    const char* name;
    std::optional<ShowOutcome> outcome;  // none: no ad to fill
    bool autoComplete;
};

class ZestKitInterstitial : public ZestKitAdsTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(ZestKitInterstitial, CallsBackExactlyOnceWhateverTheNetworkDoes) {
    const InterstitialCase& c = GetParam();
    if (!c.outcome) Sdk().SetFill(0);
    if (c.outcome) Sdk().QueueInterstitialShow(*c.outcome);
    Sdk().SetAutoComplete(c.autoComplete);
    // The game set a 30-second limit when it started, and this request obeys the conditions.
    // Asking earlier would test a refusal instead of the scripted outcome.
    RunSeconds(31);  // past the first-launch delay
    ASSERT_EQ(started, 1);

    engine::LogCapture log;
    int answers = 0;
    ZestKit::ShowInterstitial([&] { ++answers; });
    // The display message must appear exactly when there was an ad to show; without fill the
    // request is refused before that point.
    EXPECT_EQ(log.Contains("ZestKit/ZestAds: Displaying an interstitial ad ..."), c.outcome.has_value());
    // Six seconds take the run past the five-second time-out, so even a failed show or one left
    // open has been answered by now.
    RunSeconds(6);
    EXPECT_EQ(answers, 1);
    Sdk().PressClose();  // a player closing an ad the game has stopped waiting for
    RunSeconds(20);
    EXPECT_EQ(answers, 1);
}

// Four outcomes lead to a close on their own or to an immediate refusal. FailedToShow and
// StartNeverReportedAndLeftOpen are answered by the time-out instead, and in the latter PressClose
// produces a real late close.
INSTANTIATE_TEST_SUITE_P(Outcomes, ZestKitInterstitial,
                         ::testing::Values(InterstitialCase{"Watched", ShowOutcome::Watched, true},
                                           InterstitialCase{"NoFill", std::nullopt, true},
                                           InterstitialCase{"StartNeverReported", ShowOutcome::Silent, true},
                                           InterstitialCase{"StartNeverReportedAndLeftOpen",
                                                            ShowOutcome::Silent, false},
                                           InterstitialCase{"ClosedAtOnce", ShowOutcome::Closed, true},
                                           InterstitialCase{"FailedToShow", ShowOutcome::Failed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zest_test
