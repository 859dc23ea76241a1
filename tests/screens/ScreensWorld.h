#pragma once
// One app run of the settings screens for behaviour tests: a fresh engine on the simulated clock with a
// headless renderer, a data folder with its own settings store, the shipped resources, the game flow and
// the real screens as the scene assembly builds them, and presses through the input driver. Restart()
// ends the run and starts another on the same settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/scene/SettingsScreenBuilder.h"
#include "app/scene/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "screens/IconNoticeMoney.h"
#include "kit/NoAdsPanel.h"
#include "screens/PauseScene.h"
#include "kit/SoundController.h"
#include "sdk/mediation/IronSource.h"
#include "zest/ZestGameConfig.h"
#include "zest/ads/ZestAds.h"

namespace screenstest {

using engine::Vector2;

class ScreensWorld {
public:
    explicit ScreensWorld(int width = 540, int height = 1170, std::string resources = "")
        : width_(width), height_(height), resources_(std::move(resources)) {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() /
                 ("ballsort-screens-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(folder / "data");
        engine::Log::SetEchoToStderr(false);
        engine::Application::SetPersistentDataPath((folder / "data").string());
        engine::SettingsStore::Open(settingsPath());
        engine::Resources::SetRoot(resources_.empty() ? std::string(BALLSORT_SOURCE_DIR) + "/resources"
                                                      : resources_);
        Zest::GameController::GameState = Zest::GameState::NONE;
        Launch();
    }
    ~ScreensWorld() {
        Shut();
        engine::SettingsStore::Close();
        engine::Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    ScreensWorld(const ScreensWorld&) = delete;
    ScreensWorld& operator=(const ScreensWorld&) = delete;

    // The app ends and starts again: a new engine, the same settings file.
    void Restart() {
        Shut();
        engine::SettingsStore::Close();
        engine::SettingsStore::Open(settingsPath());
        Launch();
    }

    // The ads manager started on the mediation stand-in, its ads loading at once (filled or not) and
    // closing by themselves; its routines run on `host`.
    void StartAds(bool fill, Zest::GameController* host) {
        using sdk::mediation::IronSource;
        IronSource::Agent().SetFill(fill ? 1 : 0);
        IronSource::Agent().SetLatency(0.5);
        IronSource::Agent().SetAutoComplete(true);
        Zest::ZestGameConfig config;
        config.IronSrc.IronSourceAndroidAppKey = "SECRETANDROIDKEY";
        engine::Handle<Zest::GameController> runner(host);
        Zest::Ads::ZestAds::SetRoutineRunner([runner](engine::Routine r) {
            if (runner) runner->StartRoutine(std::move(r));
        });
        Zest::Ads::ZestAds::Init(config);
    }

    void RunFrames(int frames) { engine->RunFrames(frames); }
    void RunSeconds(double seconds) { RunFrames(int(std::lround(seconds * 60))); }

    // Presses and releases on the middle of an element.
    void Tap(const engine::Transform* element) { input->Tap(ScreenPointOf(element)); }
    Vector2 ScreenPointOf(const engine::Transform* element) const {
        const engine::Rect r = static_cast<const engine::RectTransform*>(element)->PixelRect();
        return {r.x + r.width / 2, float(height_) - (r.y + r.height / 2)};
    }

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

    engine::Renderer& renderer() { return engine->GetService<engine::Renderer>(); }
    engine::Color Pixel(int x, int y) {
        renderer().RenderFrame();
        return renderer().ReadPixel(x, y);
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputDriver> input;
    app::scene::SettingsScreens screens;
    Zest::GameController* game = nullptr;
    Zest::IconNoticeMoney* badge = nullptr;
    engine::RectTransform* shopButton = nullptr;

private:
    std::string settingsPath() const { return (folder / "data" / "settings.db").string(); }

    void Launch() {
        engine = std::make_unique<engine::Engine>();
        input = std::make_unique<engine::InputDriver>(*engine);
        engine::RenderSettings settings;
        settings.width = width_;
        settings.height = height_;
        settings.headless = true;
        settings.drawEveryFrame = false;
        std::string error;
        EXPECT_TRUE(renderer().Init(settings, &error)) << error;
        game = engine::GameObject::Create("GameController")->AddComponent<Zest::GameController>();
        screens = app::scene::BuildSettingsScreens();
        // The shop button stands in for the game display's, which the badge sits on.
        engine::Canvas* canvas = app::scene::MakeCanvas("GameScene", 0);
        shopButton =
            app::scene::MakeRect("btnShop", canvas->transform(), {1, 0}, {1, 0}, {-40, 240}, {180, 180});
        badge = app::scene::BuildCoinBadge(shopButton);
        RunFrames(1);
    }

    void Shut() {
        input.reset();
        engine.reset();
    }

    int width_, height_;
    std::string resources_;
};

}  // namespace screenstest
