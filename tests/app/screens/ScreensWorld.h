#pragma once
// One app run of the settings screens for behaviour tests, on the shared headless world: the game flow
// and the real settings screens as the scene assembly builds them, with a coin badge on a stand-in shop
// button. Restart() ends the run and starts another on the same settings file.
#include <gtest/gtest.h>

#include "app/scene/SettingsScreenBuilder.h"
#include "app/scene/Widgets.h"
#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "kit/SoundController.h"
#include "popups/NoAdsPanel.h"
#include "screens/IconNoticeMoney.h"
#include "screens/PauseScene.h"
#include "support/HeadlessWorld.h"

namespace screenstest {

using engine::Vector2;

// What each launch builds; a base of its own so it is in place before the world's first launch.
struct SettingsParts {
    app::scene::SettingsScreens screens;
    Zest::GameController* game = nullptr;
    Zest::IconNoticeMoney* badge = nullptr;
    engine::RectTransform* shopButton = nullptr;
};

class ScreensWorld : public SettingsParts, public testsupport::HeadlessWorld {
public:
    explicit ScreensWorld(testsupport::HeadlessOptions options = {})
        : testsupport::HeadlessWorld(WithScene(std::move(options), this)) {}
    ScreensWorld(int width, int height) : ScreensWorld(Sized(width, height)) {}

    // The settings screen shown and its fade finished.
    void ShowSettings() {
        screens.pauseScene->Show();
        RunSeconds(0.5);
    }
    bool SettingsVisible() const {
        auto* group = screens.pauseScene->container->cvGroup.get();
        return group->gameObject()->activeInHierarchy() && group->alpha == 1;
    }
    bool SettingsHidden() const {
        auto* group = screens.pauseScene->container->cvGroup.get();
        return !group->gameObject()->activeInHierarchy() && group->alpha == 0;
    }

private:
    static testsupport::HeadlessOptions Sized(int width, int height) {
        testsupport::HeadlessOptions options;
        options.width = width;
        options.height = height;
        return options;
    }
    static testsupport::HeadlessOptions WithScene(testsupport::HeadlessOptions options,
                                                  SettingsParts* parts) {
        if (options.tag == "world") options.tag = "screens";
        options.beforeLaunch = [before = std::move(options.beforeLaunch)] {
            Zest::GameController::GameState = Zest::GameState::NONE;
            if (before) before();
        };
        options.onLaunch = [parts](testsupport::HeadlessWorld& w) {
            parts->game = Zest::SharedInstances::Make<Zest::GameController>(
                *engine::GameObject::Create("GameController"));
            parts->screens = app::scene::BuildSettingsScreens();
            // The shop button stands in for the game display's, which the badge sits on.
            engine::Canvas* canvas = app::scene::MakeCanvas("GameScene", 0);
            parts->shopButton =
                app::scene::MakeRect("btnShop", canvas->transform(), {1, 0}, {1, 0}, {-40, 240}, {180, 180});
            parts->badge = app::scene::BuildCoinBadge(parts->shopButton);
            w.RunFrames(1);
        };
        return options;
    }
};

}  // namespace screenstest
