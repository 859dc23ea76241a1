// The reward screens, headless at 540 x 1170: a visit of the chest screen (copying its template, showing it,
// then destroying the copy, as the win screen does per visit), a drawn frame with 40 coins in flight, and
// a drawn frame with the shop open.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/scene/ChestScreenBuilder.h"
#include "app/scene/CoinFlightBuilder.h"
#include "app/scene/SettingsScreenBuilder.h"
#include "app/scene/ShopScreenBuilder.h"
#include "app/scene/Widgets.h"
#include "bench/FullFrameCopy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/InterfacePass.h"
#include "flow/GameController.h"
#include "screens/ChestTreasureController.h"
#include "screens/MoneyRunningAnimation.h"
#include "shop/ShopManager.h"

namespace {

namespace fs = std::filesystem;

struct Screens {
    fs::path dir = fs::temp_directory_path() / ("ballsort-bench-screens-" + std::to_string(getpid()));
    engine::Engine engine;
    explicit Screens(bool draw) {
        engine::Log::SetEchoToStderr(false);
        fs::create_directories(dir);
        engine::SettingsStore::Open((dir / "settings.db").string());
        engine::Resources::SetRoot(BALLSORT_SOURCE_DIR "/resources");
        engine::RenderSettings settings{540, 1170, true};
        settings.drawEveryFrame = draw;
        engine.GetService<engine::Renderer>().Init(settings);
        engine::GameObject::Create("GameController")->AddComponent<Zest::GameController>();
        app::scene::BuildSettingsScreens();
        app::scene::BuildShopScreens();
        engine.RunFrames(2);
    }
    ~Screens() {
        engine::SettingsStore::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_ChestScreenVisit(benchmark::State& state) {
    Screens s(false);
    engine::GameObject* chestTemplate = app::scene::BuildChestScreenTemplate();
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(chestTemplate);
        auto* chest = copy->GetComponent<Zest::ChestTreasureController>();
        // The shop as the win screen hands it over, so a locked item is chosen as in the game.
        chest->shop = Zest::GameController::MakeShopAccess();
        chest->Show(nullptr);
        s.engine.Frame();
        engine::Destroy(copy);
        s.engine.Frame();
    }
}
BENCHMARK(BM_ChestScreenVisit)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrameWithFortyCoinsInFlight(benchmark::State& state) {
    Screens s(true);
    engine::Canvas* canvas = app::scene::MakeCanvas("Coins", 160);
    engine::RectTransform* counter =
        app::scene::MakeRect("Counter", canvas->transform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {300, 100});
    engine::Text* text = app::scene::AddLabel(counter, "0", 60, engine::TextAnchor::MiddleCenter);
    Zest::MoneyRunningAnimation* flight =
        app::scene::BuildMoneyRunningAnimation(canvas->transform(), text, counter);
    // Argument 0: every layer and stretched copy off, everything drawn directly (the comparison).
    const bool cached = state.range(0) != 0;
    s.engine.GetService<engine::InterfacePass>().caching = cached;
    s.engine.GetService<engine::Renderer>().cacheScaledCopies = cached;
    state.SetLabel(cached ? "cached" : "direct");
    s.engine.RunFrames(2);
    int frame = 0;
    for (auto _ : state) {
        // A new pay-out every second, so coins are always flying.
        if (frame++ % 60 == 0) flight->StartRoutine(flight->Play(200, {270, 400, 0}, true, 0.7f, 40));
        s.engine.Frame();
    }
}
BENCHMARK(BM_DrawnFrameWithFortyCoinsInFlight)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DrawnFrameWithTheShopOpen(benchmark::State& state) {
    Screens s(true);
    const bool cached = state.range(0) != 0;
    s.engine.GetService<engine::InterfacePass>().caching = cached;
    s.engine.GetService<engine::Renderer>().cacheScaledCopies = cached;
    state.SetLabel(cached ? "cached" : "direct");
    Zest::ShopManager::SharedInstance()->Show();
    s.engine.RunFrames(30);
    for (auto _ : state) s.engine.Frame();
}
BENCHMARK(BM_DrawnFrameWithTheShopOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The yardstick, measured in the same run.
BENCHMARK(bench::FullFrameCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
