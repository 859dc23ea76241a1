#include "app/Autoplay.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "tools/solver/BallBoard.h"
#include "tools/solver/BallSortSolver.h"

namespace app {

using namespace engine;
using Zest::GameController;
using Zest::GameState;

namespace {
constexpr int FramesPerSecond = 60;
// Game time a level may take before the autoplay gives up on it.
constexpr int LevelTimeLimitSeconds = 15 * 60;

Vector2 ScreenOf(const Camera* camera, Vector3 world) {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}
}  // namespace

Autoplay::Autoplay(Engine& engine, int levels, std::function<void()> step)
    : engine_(engine), levels_(levels), step_(std::move(step)) {}

int Autoplay::Run() {
    InputDriver driver(engine_);
    driver.SetFrameStep(step_);
    // The start-up keeps the loading screen up for the remote values (at most about 15 s).
    if (!driver.RunUntil([] { return GameController::GameState == GameState::READY; },
                         30 * FramesPerSecond)) {
        std::fprintf(stderr, "autoplay: the game did not start\n");
        return 1;
    }
    for (int won = 0; won < levels_; ++won) {
        std::string error;
        if (!PlayOneLevel(error)) {
            std::fprintf(stderr, "autoplay: %s\n", error.c_str());
            return 1;
        }
        if (engine_.quitRequested()) return 0;
        if (won + 1 < levels_) {
            // Going on means leaving the win through its screen, which this build does not have yet.
            std::printf("autoplay: stopping after the first win (no win screen to go on from)\n");
            std::fflush(stdout);
            return 0;
        }
    }
    return 0;
}

bool Autoplay::PlayOneLevel(std::string& error) {
    InputDriver driver(engine_);
    driver.SetFrameStep(step_);
    GameController* game = GameController::SharedInstance();
    Zest::LevelController* levels = game->LevelController.get();
    const Camera* camera = Camera::main();
    if (!levels || !camera) {
        error = "the scene has no board or no camera";
        return false;
    }
    const int level = game->Level();
    const double start = Time::timeAsDouble();
    Zest::BallSortSolver solver;
    int moves = 0, misses = 0;
    while (GameController::GameState != GameState::WIN) {
        if (engine_.quitRequested()) return true;
        if (Time::timeAsDouble() - start > LevelTimeLimitSeconds) {
            error = "level " + std::to_string(level + 1) + " not won in time";
            return false;
        }
        std::vector<int> capacities;
        std::vector<std::vector<int>> contents;
        std::vector<Zest::BoxController*> boxes;
        for (auto& h : levels->Boxes()) {
            Zest::BoxController* box = h.get();
            if (!box) continue;
            boxes.push_back(box);
            capacities.push_back(box->Capacity());
            std::vector<int> ids;
            for (Zest::BallController* ball : box->GetBalls()) ids.push_back(ball->BallId());
            contents.push_back(std::move(ids));
        }
        Zest::BallBoard board(capacities, contents);
        if (board.IsWon()) {
            // The win sequence runs for a few seconds before the state changes.
            if (!driver.RunUntil([] { return GameController::GameState == GameState::WIN; },
                                 10 * FramesPerSecond)) {
                error = "level " + std::to_string(level + 1) + " sorted but not won";
                return false;
            }
            break;
        }
        auto move = solver.NextMove(board);
        if (!move) {
            error = "no move found on level " + std::to_string(level + 1);
            return false;
        }
        Zest::BoxController* from = boxes[std::size_t(move->from)];
        Zest::BoxController* to = boxes[std::size_t(move->to)];
        Zest::BallController* ball = from->GetBalls().back();
        const std::size_t before = to->GetBalls().size();
        // Press on the ball, carry it by the offset between the two tubes, settle, let go.
        const Vector2 press = ScreenOf(camera, ball->transform()->position());
        const Vector2 target = press + (ScreenOf(camera, to->transform()->position()) -
                                        ScreenOf(camera, from->transform()->position()));
        driver.Press(press);
        constexpr int steps = 14;
        for (int i = 1; i <= steps; ++i) driver.MoveTo(Vector2::Lerp(press, target, float(i) / float(steps)));
        for (int i = 0; i < 6; ++i) driver.MoveTo(target + Vector2{0, (i % 2) ? 0.5f : -0.5f});
        driver.MoveTo(target);
        driver.RunFrames(3);
        driver.Release();
        driver.RunFrames(FramesPerSecond / 2);  // the drop tween
        if (to->GetBalls().size() == before) {
            if (++misses > 5) {
                error = "moves keep missing their tube on level " + std::to_string(level + 1);
                return false;
            }
            continue;
        }
        misses = 0;
        ++moves;
    }
    std::printf("autoplay: level %d won in %d moves, %.1f s of game time\n", level + 1, moves,
                Time::timeAsDouble() - start);
    std::fflush(stdout);
    return true;
}

}  // namespace app
