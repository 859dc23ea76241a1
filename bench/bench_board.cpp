// The largest shipped board: loading it (read, parse, build) over the board before and as the first board of
// a run, and a frame with it on screen, headless, without and with drawing.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>

#include "app/scene/BoardScene.h"
#include "bench/FullFrameCopy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Resources.h"
#include "flow/GameController.h"
#include "game/LevelController.h"
#include "puzzle/LevelReader.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "zest/ZestABTest.h"

namespace {

// Difficulty 3's last level: 14 tubes, 12 colours.
constexpr int LargestDifficulty = 3;
constexpr int LargestLevel = 199;

struct Board {
    engine::Engine engine;
    app::scene::BoardScene scene;
    explicit Board(bool draw) {
        engine::Log::SetEchoToStderr(false);
        engine::Resources::SetRoot(BALLSORT_SOURCE_DIR "/resources");
        engine::RenderSettings settings{540, 1170, true};
        settings.drawEveryFrame = draw;
        engine.GetService<engine::Renderer>().Init(settings);
        auto& rc = sdk::remoteconfig::RemoteConfig::Instance();
        rc.Reset();
        bool ready = false;
        rc.CheckAndFixDependenciesAsync([&](sdk::remoteconfig::DependencyStatus) { ready = true; });
        engine.RunUntil([&] { return ready; }, 10);
        rc.SetDefaults({{"Difficulty", std::int64_t(LargestDifficulty)}});
        scene = app::scene::BuildBoardScene();
        engine.RunFrames(2);
    }
    ~Board() { sdk::remoteconfig::RemoteConfig::Instance().Reset(); }
};

void BM_LoadLargestLevel(benchmark::State& state) {
    Board board(false);
    for (auto _ : state) {
        board.scene.gameController->LoadLevel(LargestLevel);
        state.PauseTiming();
        board.engine.Frame();  // the old board goes at the end of the frame
        state.ResumeTiming();
    }
    state.counters["boxes"] = double(board.scene.levelController->Boxes().size());
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMicrosecond);

// The first board of a run: nothing kept from an earlier one, every box and ball a new copy; with
// argument 1 its copies made ahead, as the program does behind the loading screen.
void BM_LoadLargestLevelFirst(benchmark::State& state) {
    const bool ahead = state.range(0) != 0;
    state.SetLabel(ahead ? "copies made ahead" : "every copy new");
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>(false);
        if (ahead) board->scene.gameController->Prewarm(LargestLevel);
        state.ResumeTiming();
        board->scene.gameController->LoadLevel(LargestLevel);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLargestLevelFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(40);

// The file alone: found, read and parsed into the level's record.
void BM_ReadLargestLevel(benchmark::State& state) {
    engine::Resources::SetRoot(BALLSORT_SOURCE_DIR "/resources");
    const std::string path = Zest::LevelReader::PathOf(LargestDifficulty, LargestLevel);
    for (auto _ : state) {
        std::optional<std::string> text = engine::Resources::LoadText(path);
        Zest::Data data = Zest::LevelReader::Read(*text);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReadLargestLevel)->Unit(benchmark::kMicrosecond);

// The text already in memory: the parse alone.
void BM_ParseLargestLevel(benchmark::State& state) {
    engine::Resources::SetRoot(BALLSORT_SOURCE_DIR "/resources");
    const std::string text =
        *engine::Resources::LoadText(Zest::LevelReader::PathOf(LargestDifficulty, LargestLevel));
    for (auto _ : state) {
        Zest::Data data = Zest::LevelReader::Read(text);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ParseLargestLevel)->Unit(benchmark::kMicrosecond);

// Argument 0: not drawn; 1: drawn whole every frame (as when anything on it moves); 2: at rest (drawing
// on, nothing changed: the frame's fingerprint alone).
void BM_FrameWithLargestBoard(benchmark::State& state) {
    const int mode = int(state.range(0));
    Board board(mode != 0);
    board.scene.gameController->LoadLevel(LargestLevel);
    board.engine.RunFrames(30);
    auto& renderer = board.engine.GetService<engine::Renderer>();
    for (auto _ : state) {
        if (mode == 1) renderer.Invalidate();
        board.engine.Frame();
    }
    state.SetLabel(mode == 0 ? "not drawn" : mode == 1 ? "drawn" : "at rest");
}
BENCHMARK(BM_FrameWithLargestBoard)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The yardstick, measured in the same run.
BENCHMARK(bench::FullFrameCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
