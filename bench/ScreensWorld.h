#pragma once
// The reward screens' world of the drawing benchmarks, headless at 540 x 1170: settings and shop screens
// built (hidden), and an overlay canvas with a coin counter and the coin flight that pays into it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/scene/CoinFlightBuilder.h"
#include "app/scene/SettingsScreenBuilder.h"
#include "app/scene/ShopScreenBuilder.h"
#include "app/scene/Widgets.h"
#include "base/SharedInstances.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/InterfacePass.h"
#include "flow/GameController.h"
#include "screens/MoneyRunningAnimation.h"

namespace bench {

struct ScreensWorld {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ballsort-bench-screens-" + std::to_string(getpid()));
    engine::Engine engine;
    Zest::MoneyRunningAnimation* flight = nullptr;

    explicit ScreensWorld(bool draw) {
        engine::Log::SetEchoToStderr(false);
        std::filesystem::create_directories(dir);
        engine::SettingsStore::Open((dir / "settings.db").string());
        engine::Resources::SetRoot(BALLSORT_SOURCE_DIR "/resources");
        engine::RenderSettings settings{540, 1170, true};
        settings.drawEveryFrame = draw;
        engine.GetService<engine::Renderer>().Init(settings);
        Zest::SharedInstances::Make<Zest::GameController>(*engine::GameObject::Create("GameController"));
        app::scene::BuildSettingsScreens();
        app::scene::BuildShopScreens();
        engine.RunFrames(2);
    }
    ~ScreensWorld() {
        engine::SettingsStore::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The counter at the top and the flight into it, on a canvas of its own.
    void AddCoinFlight() {
        engine::Canvas* canvas = app::scene::MakeCanvas("Coins", 160);
        engine::RectTransform* counter = app::scene::MakeRect("Counter", canvas->transform(), {0.5f, 1},
                                                              {0.5f, 0.5f}, {0, -100}, {300, 100});
        engine::Text* text = app::scene::AddLabel(counter, "0", 60, engine::TextAnchor::MiddleCenter);
        flight = app::scene::BuildMoneyRunningAnimation(canvas->transform(), text, counter);
    }

    // Every layer and kept copy on, or off (everything drawn directly: the comparison).
    void SetCaching(bool cached) {
        engine.GetService<engine::InterfacePass>().caching = cached;
        engine.GetService<engine::Renderer>().cacheScaledCopies = cached;
    }

    // A pay-out of `coins` coins every second of frames, so coins are always flying; the frame is drawn
    // whether or not anything moved in it.
    void Frame(int index, int coins) {
        if (coins > 0 && index % 60 == 0)
            flight->StartRoutine(flight->Play(200, {270, 400, 0}, true, 0.7f, coins));
        engine.GetService<engine::Renderer>().Invalidate();
        engine.Frame();
    }

    // The coins showing now.
    int CoinsInFlight() const {
        int n = 0;
        for (engine::Transform* child : flight->transform()->children())
            if (child->gameObject()->activeSelf()) ++n;
        return n;
    }
};

}  // namespace bench
