// `ballsort --diagnostics`: the publisher layer without the game, its developer screens on screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "app/ProductInfo.h"
#include "app/scene/DiagnosticsSceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Application.h"
#include "engine/ui/DevScreens.h"
#include "popups/FeedbackPopupManager.h"
#include "popups/PopupAnimation.h"
#include "popups/PopupController.h"
#include "popups/RatePopup.h"
#include "popups/ZestAppRaterCustomUI.h"
#include "sdk/mediation/IronSource.h"
#include "support/HeadlessWorld.h"
#include "support/Png.h"
#include "tests/app/AppRun.h"
#include "zest/ZestAppRater.h"
#include "zest/ZestBehaviour.h"
#include "zest/ZestKit.h"

namespace {

using engine::Color;
using testsupport::PngPixel;

// The developer buttons are drawn bluish, the log's panel nearly black.
bool IsButton(Color c) {
    return c.b > 0.3f && c.b > c.r + 0.1f;
}
bool IsLog(Color c) {
    return c.r + c.g + c.b < 0.3f;
}

TEST(Diagnostics, TheRemoteConfigurationScreenSplitsByTheScreensShape) {
    engine::Log::SetEchoToStderr(false);
    struct Case {
        const char* what;
        const char* size;
        int buttonX, buttonY;  // inside the first button
        int logX, logY;        // an empty part of the log
    } cases[] = {
        {"portrait: buttons above the log", "540x1170", 270, 470, 270, 1050},
        {"landscape: buttons beside the log", "1170x540", 290, 240, 880, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::AppRunFolder folder("diagnostics");
        const std::string shot = (folder / "diagnostics.png").string();
        ASSERT_EQ(folder.Run({"--headless", "--diagnostics", "--frames", "90", "--size", c.size,
                              "--screenshot", shot}),
                  0);
        EXPECT_TRUE(IsButton(PngPixel(shot, c.buttonX, c.buttonY)));
        EXPECT_TRUE(IsLog(PngPixel(shot, c.logX, c.logY)));
        // The other half is not a button.
        EXPECT_FALSE(IsButton(PngPixel(shot, c.logX, c.logY)));
    }
}

// In the diagnostic mode the popups, the rating dialog and the full-screen ads lie over the developer
// screens: each is answered by a press on its own button, also where the remote-configuration screen
// lies beneath, and the press reaches no developer button.
TEST(Diagnostics, PopupsDialogsAndAdsAboveTheDeveloperScreensTakeTheirPresses) {
    app::scene::DiagnosticsScene scene;
    testsupport::HeadlessOptions options;
    options.tag = "diagnostics";
    // The developer screens place their windows when drawn.
    options.drawEveryFrame = true;
    // The program's identity: the rating dialog's store address is made from it.
    options.beforeLaunch = [] { engine::Application::SetInfo(app::ProductInfo()); };
    options.onLaunch = [&scene](testsupport::HeadlessWorld&) { scene = app::scene::BuildDiagnosticsScene(); };
    testsupport::HeadlessWorld world(options);
    world.RunSeconds(3);
    auto& dev = world.engine->GetService<engine::DevScreens>();
    const auto overDeveloperScreen = [&](const engine::Transform* t) {
        const engine::Vector2 p = world.ScreenPointOf(t);
        return dev.IsOverWindow({p.x, float(world.height()) - p.y});
    };
    const auto open = [](const Zest::PopupAnimation* a) {
        return a->popupPanel->gameObject()->activeInHierarchy();
    };
    const int fetches = world.log.Count("Fetching data...");

    world.Tap(scene.btnMessagePopup->transform());
    world.RunSeconds(0.6);
    auto* message = scene.popups.message->GetComponent<Zest::PopupAnimation>();
    ASSERT_TRUE(open(message));
    ASSERT_TRUE(overDeveloperScreen(scene.popups.message->btnYes->transform()));
    world.Tap(scene.popups.message->btnYes->transform());
    world.RunSeconds(0.6);
    EXPECT_FALSE(open(message));
    // The back key declines it as well.
    world.Tap(scene.btnMessagePopup->transform());
    world.RunSeconds(0.6);
    ASSERT_TRUE(open(message));
    world.input->PressKey(SDLK_ESCAPE);
    world.RunSeconds(0.6);
    EXPECT_FALSE(open(message));

    // "Not really" leads to the feedback popup, which is cancelled.
    world.Tap(scene.btnRatePopup->transform());
    world.RunSeconds(0.6);
    ASSERT_TRUE(open(scene.popups.rate->PopupAnim.get()));
    world.Tap(scene.popups.rate->BtnSad->transform());
    world.RunSeconds(0.6);
    EXPECT_FALSE(open(scene.popups.rate->PopupAnim.get()));
    ASSERT_TRUE(open(scene.popups.feedback->PopupAnimation.get()));
    world.Tap(scene.popups.feedback->BtnCancel->transform());
    world.RunSeconds(0.6);
    EXPECT_FALSE(open(scene.popups.feedback->PopupAnimation.get()));

    Zest::AppRater::ZestAppRater::ForceShow();
    world.RunSeconds(0.6);
    Zest::AppRater::ZestAppRaterCustomUI* dialog = scene.zest->appRaterUI.get();
    ASSERT_TRUE(dialog && dialog->container->cvGroup->gameObject()->activeInHierarchy());
    world.Tap(dialog->neutralButton->transform());
    world.RunSeconds(0.6);
    EXPECT_FALSE(dialog->container->cvGroup->gameObject()->activeInHierarchy());

    auto& network = sdk::mediation::IronSource::Agent();
    // The ad stays up until its close button is pressed.
    network.SetAutoComplete(false);
    ASSERT_TRUE(world.RunUntil([&] { return Zest::ZestKit::IsInterstitialAvailable(); }, 60 * 30));
    Zest::ZestKit::ShowInterstitial(nullptr, true);
    ASSERT_TRUE(world.RunUntil([&] { return network.IsCloseButtonShown(); }, 60 * 30));
    world.input->Tap(*network.CloseButtonScreenPoint());
    world.RunSeconds(0.5);
    EXPECT_FALSE(network.IsFullScreenAdShowing());

    EXPECT_EQ(world.log.Count("Fetching data..."), fetches);
    network.SetAutoComplete(true);
}

}  // namespace
