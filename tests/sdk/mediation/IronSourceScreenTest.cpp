#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MediationTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/mediation/AdWidgets.h"

namespace mediation_test {
namespace {

using namespace engine;
using sdk::mediation::IronSourceBannerPosition;
using sdk::mediation::IronSourceBannerSize;
using sdk::mediation::ShowOutcome;
namespace widgets = sdk::mediation::widgets;

// 0.02 is about 5 steps of an 8-bit channel, enough to absorb rounding. Alpha is not compared.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

// The game's interface: a full-screen button that counts its clicks.
struct GameScreen {
    int clicks = 0;
    GameScreen() {
        GameObject* go = GameObject::Create("Game");
        RectTransform::Of(go);
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        GameObject* button = GameObject::Create("Play", go->transform());
        RectTransform::Of(button)->Stretch();
        button->AddComponent<Image>()->color = Color::FromHex(0x3D5AFE);
        // The handler captures this, so the GameScreen must not move or go away while clicks can
        // still arrive.
        button->AddComponent<Button>()->onClick.Subscribe([this] { ++clicks; });
    }
};

TEST(MediationScreen, TheBannerIsAStripOfFiftyPointsAtTheBottom) {
    MediationWorld w;
    w.renderer.clearColor = Color::black();
    w.sdk.LoadBanner(IronSourceBannerSize::BANNER, IronSourceBannerPosition::BOTTOM);
    w.RunSeconds(1);
    ASSERT_TRUE(w.sdk.IsBannerDisplayed());
    // 50 points of a screen 360 points across, as a real banner at the screen's density.
    const int h = w.renderer.pixelHeight(), x = w.renderer.pixelWidth() - 20;
    const int tall = int(std::lround(50.0 * w.renderer.pixelWidth() / 360));
    EXPECT_TRUE(Near(w.renderer.ReadPixel(x, h - 1), widgets::BannerStripColor));
    EXPECT_TRUE(Near(w.renderer.ReadPixel(x, h - tall + 1), widgets::BannerStripColor));
    EXPECT_TRUE(Near(w.renderer.ReadPixel(x, h - tall - 2), Color::black()));
}

TEST(MediationScreen, ABannerHiddenWhileLoadingLoadsButStaysHidden) {
    MediationWorld w;
    w.sdk.LoadBanner(IronSourceBannerSize::BANNER, IronSourceBannerPosition::BOTTOM);
    // Comes before the load has finished. The load still goes on and reports, but the banner waits
    // for DisplayBanner.
    w.sdk.HideBanner();
    w.RunSeconds(1);
    EXPECT_EQ(w.Count("BannerAdLoaded"), 1);
    EXPECT_FALSE(w.sdk.IsBannerDisplayed());
    w.sdk.DisplayBanner();
    EXPECT_TRUE(w.sdk.IsBannerDisplayed());
}

TEST(MediationScreen, ADestroyedBannerNeverReportsItsLoad) {
    MediationWorld w;
    w.sdk.LoadBanner(IronSourceBannerSize::BANNER, IronSourceBannerPosition::BOTTOM);
    w.sdk.DestroyBanner();
    // Longer than the load takes, so an event that the destroyed banner still sent would be
    // counted.
    w.RunSeconds(1);
    EXPECT_EQ(w.Count("BannerAdLoaded"), 0);
    EXPECT_FALSE(w.sdk.IsBannerDisplayed());
}

TEST(MediationScreen, TappingTheBannerReportsAClickAndOpensNothing) {
    MediationWorld w;
    GameScreen game;
    InputDriver input(w.engine);
    w.sdk.LoadBanner(IronSourceBannerSize::BANNER, IronSourceBannerPosition::BOTTOM);
    w.RunSeconds(1);
    // The game's button lies under this point too, so zero game clicks shows that the banner took
    // the tap.
    input.Tap(*w.sdk.BannerScreenPoint());
    w.engine.Frame();
    EXPECT_EQ(w.Count("BannerAdClicked"), 1);
    EXPECT_EQ(game.clicks, 0);
    EXPECT_TRUE(UrlOpener::Get().openedUrls().empty());
}

TEST(MediationScreen, AnInterstitialCoversTheWindowAndTakesEveryPress) {
    MediationWorld w;
    GameScreen game;
    InputDriver input(w.engine);
    // Keeps the ad from closing by itself while the test looks at it and taps.
    w.sdk.SetAutoComplete(false);
    w.LoadInterstitial();
    w.sdk.ShowInterstitial();
    w.engine.Frame();
    const int width = w.renderer.pixelWidth(), height = w.renderer.pixelHeight();
    EXPECT_TRUE(Near(w.renderer.ReadPixel(3, 3), widgets::Backdrop));
    EXPECT_TRUE(Near(w.renderer.ReadPixel(width / 2, height / 2 + 150), widgets::Panel));

    input.Tap(Vector2{5, 5});  // the backdrop, where the game's button is underneath
    // Of the two taps only this one counts as an ad click; the one on the backdrop is swallowed
    // without an event.
    input.Tap(*w.sdk.AdBodyScreenPoint());
    w.engine.Frame();
    EXPECT_EQ(game.clicks, 0);
    EXPECT_EQ(w.Count("InterstitialAdClicked"), 1);
    EXPECT_TRUE(UrlOpener::Get().openedUrls().empty());
}

TEST(MediationScreen, TheInterstitialClosesWhenItsCloseButtonIsPressed) {
    MediationWorld w;
    InputDriver input(w.engine);
    w.sdk.SetAutoComplete(false);
    w.LoadInterstitial();
    w.sdk.ShowInterstitial();
    w.RunSeconds(2.5);
    // The point is empty until the button appears, so it must be tested before it is dereferenced.
    EXPECT_FALSE(w.sdk.CloseButtonScreenPoint());  // still counting down
    w.RunSeconds(10);
    ASSERT_TRUE(w.sdk.CloseButtonScreenPoint());
    EXPECT_TRUE(w.sdk.IsFullScreenAdShowing());  // nobody pressed it yet
    input.Tap(*w.sdk.CloseButtonScreenPoint());
    w.engine.Frame();
    EXPECT_FALSE(w.sdk.IsFullScreenAdShowing());
    EXPECT_EQ(w.Count("InterstitialAdClosed"), 1);
}

TEST(MediationScreen, LeavingARewardedVideoEarlyEarnsNothing) {
    MediationWorld w;
    InputDriver input(w.engine);
    w.RunSeconds(1);
    w.sdk.ShowRewardedVideo();
    w.RunSeconds(1);
    // The video can be left after a second of play, before it has earned anything.
    ASSERT_TRUE(w.sdk.CloseButtonScreenPoint());
    input.Tap(*w.sdk.CloseButtonScreenPoint());
    // Long enough for the whole video to have run, so a reward still pending would be delivered by
    // now.
    w.RunSeconds(6);
    // The list must match exactly, so neither an Ended nor a Rewarded event may follow.
    EXPECT_EQ(w.Delivered("RewardedVideoAd"), (std::vector<std::string>{"Opened", "Started", "Closed"}));
}

}  // namespace
}  // namespace mediation_test
