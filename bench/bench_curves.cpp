// How the drawn frame's cost grows, headless at 540 x 1170 on the software renderer: with the number of
// boxes on the board (4 to 16, boards built box by box: all but two filled with four balls of twelve
// colours, two empty) and with the coins in flight (a pay-out of 0 to 100 coins every second, as the
// reward screens' benchmark pays 40). Read each against the full-frame copy measured in the same run.
#include <SDL.h>  // FullFrameCopy flushes through SDL
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/scene/BoardScene.h"
#include "bench/FullFrameCopy.h"
#include "bench/ScreensWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"
#include "game/LevelController.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace {

struct Board {
    engine::Engine engine;
    app::scene::BoardScene scene;
    Board() {
        engine::Log::SetEchoToStderr(false);
        engine::Resources::SetRoot(BALLSORT_SOURCE_DIR "/resources");
        engine.GetService<engine::Renderer>().Init(engine::RenderSettings{540, 1170, true});
        auto& rc = sdk::remoteconfig::RemoteConfig::Instance();
        rc.Reset();
        bool ready = false;
        rc.CheckAndFixDependenciesAsync([&](sdk::remoteconfig::DependencyStatus) { ready = true; });
        engine.RunUntil([&] { return ready; }, 10);
        scene = app::scene::BuildBoardScene();
        engine.RunFrames(2);
    }
    ~Board() { sdk::remoteconfig::RemoteConfig::Instance().Reset(); }

    // A board of `boxes` boxes of four: the last two empty, the others filled colour after colour.
    void Build(int boxes) {
        Zest::LevelController& level = *scene.levelController;
        level.Reset();
        int next = 0;
        for (int b = 0; b < boxes; ++b) {
            std::vector<int> balls;
            if (b < boxes - 2)
                for (int k = 0; k < 4; ++k) balls.push_back(next++ % 12);
            level.InitBox(4, balls);
        }
        level.OnBoardChanged.Invoke();
    }
};

void BM_DrawnFrameByBoxes(benchmark::State& state) {
    Board board;
    board.Build(int(state.range(0)));
    board.engine.RunFrames(30);  // laid out, settled, kept copies made
    // The board holds still: drawn anyway, as when anything on it moves.
    auto& renderer = board.engine.GetService<engine::Renderer>();
    for (auto _ : state) {
        renderer.Invalidate();
        board.engine.Frame();
    }
    state.counters["boxes"] = double(board.scene.levelController->Boxes().size());
}
BENCHMARK(BM_DrawnFrameByBoxes)->DenseRange(4, 16, 1)->Unit(benchmark::kMillisecond);

void BM_DrawnFrameByCoinsInFlight(benchmark::State& state) {
    const int coins = int(state.range(0));
    bench::ScreensWorld s(true);
    s.AddCoinFlight();
    s.engine.RunFrames(2);
    int frame = 0;
    std::int64_t flying = 0;
    for (auto _ : state) {
        s.Frame(frame++, coins);
        flying += s.CoinsInFlight();
    }
    // Coins on screen, on average over the frames (flights of successive pay-outs overlap).
    state.counters["shown"] = frame > 0 ? double(flying) / double(frame) : 0;
}
BENCHMARK(BM_DrawnFrameByCoinsInFlight)
    ->Arg(0)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(60)
    ->Arg(80)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

// The yardstick, measured in the same run.
BENCHMARK(bench::FullFrameCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
