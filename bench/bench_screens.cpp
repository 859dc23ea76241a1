// The reward screens, headless at 540 x 1170: a visit of the chest screen (copying its template, showing it,
// then destroying the copy, as the win screen does per visit), a drawn frame with 40 coins in flight, and
// a drawn frame with the shop open.
#include <SDL.h>  // FullFrameCopy flushes through SDL
#include <benchmark/benchmark.h>

#include "app/scene/ChestScreenBuilder.h"
#include "bench/FullFrameCopy.h"
#include "bench/ScreensWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "flow/GameController.h"
#include "screens/ChestTreasureController.h"
#include "shop/ShopManager.h"

namespace {

using bench::ScreensWorld;

void BM_ChestScreenVisit(benchmark::State& state) {
    ScreensWorld s(false);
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
    ScreensWorld s(true);
    s.AddCoinFlight();
    // Argument 0: every layer and kept copy off, everything drawn directly (the comparison).
    const bool cached = state.range(0) != 0;
    s.SetCaching(cached);
    state.SetLabel(cached ? "cached" : "direct");
    s.engine.RunFrames(2);
    int frame = 0;
    for (auto _ : state) s.Frame(frame++, 40);
}
BENCHMARK(BM_DrawnFrameWithFortyCoinsInFlight)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DrawnFrameWithTheShopOpen(benchmark::State& state) {
    ScreensWorld s(true);
    const bool cached = state.range(0) != 0;
    s.SetCaching(cached);
    state.SetLabel(cached ? "cached" : "direct");
    Zest::ShopManager::SharedInstance()->Show();
    s.engine.RunFrames(30);
    auto& renderer = s.engine.GetService<engine::Renderer>();
    // The shop holds still once open: drawn anyway, as when something on it moves.
    for (auto _ : state) {
        renderer.Invalidate();
        s.engine.Frame();
    }
}
BENCHMARK(BM_DrawnFrameWithTheShopOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The yardstick, measured in the same run.
BENCHMARK(bench::FullFrameCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
