#include "app/Autoplay.h"

#include <cstdio>

#include "daily/DailyChallenge.h"
#include "daily/DailyDate.h"
#include "daily/DailyStreak.h"
#include "daily/DailyWinScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "popups/NoAdsPanel.h"
#include "popups/PopupContainer.h"
#include "progress/PlayerProgress.h"
#include "puzzle/BallSortSolver.h"
#include "puzzle/Board.h"
#include "screens/ChestTreasureController.h"
#include "screens/WinScene.h"
#include "sdk/mediation/IronSource.h"
#include "shop/ShopItem.h"
#include "shop/ShopTutorialController.h"

namespace app {

using namespace engine;
using Zest::GameController;
using Zest::GameState;

namespace {
// Turns seconds into the frame counts InputDriver takes.
constexpr int FramesPerSecond = 60;
// Game time a level may take before the autoplay gives up on it.
constexpr int LevelTimeLimitSeconds = 15 * 60;

// How long the way from a win to the next level may take: the win screen, a chest visit with its coin
// flights, an offer, an interstitial and the camera move fit well inside.
constexpr int WinTimeLimitSeconds = 120;

Vector2 ScreenOf(const Camera* camera, Vector3 world) {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Fully faded in: a press now reaches its buttons.
bool IsOpen(const Zest::PopupContainer* popup) {
    // The container and its group are tested before use, so a popup that is absent or not wired up
    // counts as closed.
    return popup && popup->cvGroup && popup->cvGroup->gameObject()->activeInHierarchy() &&
           popup->cvGroup->alpha >= 1;
}

bool IsPressable(const Button* button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable;
}

RectTransform* RectOf(const Component* component) {
    return RectTransform::Of(component->gameObject());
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
    for (int count = 0; count < levels_; ++count) {
        std::string error;
        if (!(count == 0 && daily_ ? PlayDaily(error) : PlayLevel(error))) {
            std::fprintf(stderr, "autoplay: %s\n", error.c_str());
            return 1;
        }
        if (engine_.quitRequested()) return 0;
    }
    return 0;
}

bool Autoplay::PlayLevel(std::string& error) {
    Win won;
    if (!PlayOneLevel(won, error)) return false;
    if (engine_.quitRequested()) return true;
    const int level = Zest::PlayerProgress::Level();
    const bool moved = FinishWin(
        [level] {
            GameController* game = GameController::SharedInstance();
            return GameController::GameState == GameState::READY && game && game->Level() != level &&
                   !game->LevelMoving();
        },
        "the win of level " + std::to_string(level + 1) + " did not lead to the next level", error);
    if (moved && !engine_.quitRequested()) Report(won);
    return moved;
}

void Autoplay::Report(const Win& won) {
    // The stored values, not the screen's: whoever reads these lines checks them against the data folder.
    std::printf(
        "autoplay: level %d won in %d moves, %.1f s of game time, %d coins, %d keys, %zu stars, %zu skins\n",
        won.level, won.moves, won.seconds, Zest::PlayerProgress::Gem(),
        Zest::PlayerProgress::ChestTreasureKeys(), Zest::PlayerProgress::LevelStars().size(),
        Zest::PlayerProgress::OwnedSkins().size());
    // Output to a pipe or file is buffered in blocks; without the flush a killed run would lose
    // lines already printed.
    std::fflush(stdout);
}

bool Autoplay::FinishWin(const std::function<bool()>& done, const std::string& failure, std::string& error) {
    const double start = Time::unscaledTimeAsDouble();
    for (;;) {
        if (engine_.quitRequested() || done()) return true;
        if (Time::unscaledTimeAsDouble() - start > WinTimeLimitSeconds + linger_) {
            error = failure;
            return false;
        }
        ActOnScreens();
    }
}

void Autoplay::ActOnScreens() {
    InputDriver driver(engine_);
    driver.SetFrameStep(step_);
    // A full-screen ad covers everything: close it once its close button is there.
    auto& ads = sdk::mediation::IronSource::Agent();
    if (ads.IsFullScreenAdShowing()) {
        if (auto close = ads.CloseButtonScreenPoint(); close && ads.IsCloseButtonShown())
            driver.Tap(*close);
        else
            driver.RunFrames(1);
        return;
    }
    // Then the screens from the top down: the no-video notice, the offer, the chest screen, the win screen.
    if (auto* notice = Zest::NoAdsPanel::SharedInstance(); notice && IsOpen(notice->container.get())) {
        if (IsPressable(notice->btnClose.get())) driver.TapElement(RectOf(notice->btnClose.get()));
        driver.RunFrames(1);
        return;
    }
    if (auto* offer = FindObjectOfType<Zest::ShopTutorialController>();
        offer && IsOpen(offer->container.get())) {
        if (IsPressable(offer->btnNoThanks.get())) driver.TapElement(RectOf(offer->btnNoThanks.get()));
        driver.RunFrames(1);
        return;
    }
    if (auto* chest = FindObjectOfType<Zest::ChestTreasureController>();
        chest && chest->container && chest->container->activeInHierarchy()) {
        if (chest->Chances() > 0) {
            for (auto& item : chest->chests) {
                if (item && !item->IsOpened() && IsPressable(item->ChestButton())) {
                    if (item->Money() >= 0)
                        std::printf("autoplay: chest opened, %d coins\n", item->Money());
                    else
                        std::printf("autoplay: chest opened, shop item %d\n",
                                    item->GetShopItem() ? item->GetShopItem()->Index : -1);
                    std::fflush(stdout);
                    driver.TapElement(RectOf(item->ChestButton()));
                    break;
                }
            }
        } else if (IsPressable(chest->btnClose.get())) {
            driver.TapElement(RectOf(chest->btnClose.get()));
        } else if (IsPressable(chest->btnNoThanks.get())) {
            driver.TapElement(RectOf(chest->btnNoThanks.get()));
        }
        driver.RunFrames(1);
        return;
    }
    if (auto* daily = FindObjectOfType<Zest::DailyWinScreen>(); daily && daily->IsShown()) {
        if (IsOpen(daily->container.get()) && IsPressable(daily->btnCollect.get()))
            driver.TapElement(RectOf(daily->btnCollect.get()));
        driver.RunFrames(1);
        return;
    }
    if (auto* win = Zest::WinScene::SharedInstance.get(); win && win->IsShown()) {
        // The stay begins as the screen comes in, with its animations.
        const int level = Zest::PlayerProgress::Level();
        if (linger_ > 0 && lingeredLevel_ != level) {
            lingeredLevel_ = level;
            lingerSince_ = Time::unscaledTimeAsDouble();
            std::printf("autoplay: on the win screen of level %d\n", level);
            std::fflush(stdout);
        }
        if (IsOpen(win->container.get()) && IsPressable(win->btnNoThanks.get()) &&
            (linger_ <= 0 || Time::unscaledTimeAsDouble() - lingerSince_ >= linger_))
            driver.TapElement(RectOf(win->btnNoThanks.get()));
    }
    driver.RunFrames(1);
}

bool Autoplay::PlayDaily(std::string& error) {
    auto* daily = FindObjectOfType<Zest::DailyChallenge>();
    if (!daily) {
        error = "the scene has no daily challenge";
        return false;
    }
    const std::string date = Zest::DailyDate::Text(Zest::DailyDate::Today());
    Win won;
    // Opened by the game as it started, unless it was won already.
    if (!daily->IsPlaying()) {
        std::printf("autoplay: the daily board of %s is won already\n", date.c_str());
    } else {
        if (!PlayOneLevel(won, error) ||
            !FinishWin(
                [daily] { return !daily->IsPlaying() && GameController::GameState == GameState::READY; },
                "the win of the daily board did not lead back to the levels", error))
            return false;
        if (engine_.quitRequested()) return true;
        std::printf("autoplay: daily board of %s won in %d moves, %.1f s of game time, streak %d, %d coins\n",
                    date.c_str(), won.moves, won.seconds, Zest::DailyStreak::Streak(),
                    Zest::PlayerProgress::Gem());
    }
    std::fflush(stdout);
    return true;
}

bool Autoplay::PlayOneLevel(Win& won, std::string& error) {
    InputDriver driver(engine_);
    driver.SetFrameStep(step_);
    GameController* game = GameController::SharedInstance();
    Zest::LevelController* levels = game ? game->LevelController.get() : nullptr;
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
        const Zest::Board& model = levels->GetBoard();
        const auto& boxes = levels->Boxes();
        if (std::size_t(model.BoxCount()) != boxes.size()) {
            error = "the board of level " + std::to_string(level + 1) + " does not match its boxes";
            return false;
        }
        if (model.IsWon()) {
            if (linger_ > 0) {
                std::printf("autoplay: level %d sorted\n", level + 1);
                std::fflush(stdout);
            }
            // The win sequence runs for a few seconds before the state changes.
            if (!driver.RunUntil([] { return GameController::GameState == GameState::WIN; },
                                 10 * FramesPerSecond)) {
                error = "level " + std::to_string(level + 1) + " sorted but not won";
                return false;
            }
            break;
        }
        const Zest::BallBoard board = model.ToBallBoard();
        auto move = solver.NextMove(board);
        // The hint's small budget gives up on some of the largest boards; a player would think longer.
        if (!move) move = solver.NextMove(board, Zest::BallSortSolver::Limits{});
        if (!move) {
            error = "no move found on level " + std::to_string(level + 1);
            return false;
        }
        Zest::BoxController* from = boxes[std::size_t(move->from)].get();
        Zest::BoxController* to = boxes[std::size_t(move->to)].get();
        if (!from || !to || from->GetBalls().empty()) {
            error = "a box of level " + std::to_string(level + 1) + " is gone";
            return false;
        }
        Zest::BallController* ball = from->GetBalls().back();
        const std::size_t before = model.History().size();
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
        if (levels->GetBoard().History().size() == before) {
            if (++misses > 5) {
                error = "moves keep missing their tube on level " + std::to_string(level + 1);
                return false;
            }
            continue;
        }
        misses = 0;
        ++moves;
    }
    won = {level + 1, moves, Time::timeAsDouble() - start};
    return true;
}

}  // namespace app
