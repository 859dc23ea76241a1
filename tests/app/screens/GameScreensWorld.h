#pragma once
// One app run of the whole game scene for behaviour tests, on the shared headless world: the board, the
// settings screens, the game screens, the shop with its offer and the win screen with its chest template,
// as the scene assembly builds them; the game flow handed over at a saved level, and the ads stand-in
// loaded (or not) with quick, scripted outcomes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "kit/SoundController.h"
#include "popups/NoAdsPanel.h"
#include "puzzle/BallBoard.h"
#include "screens/ChestTreasureController.h"
#include "screens/WinScene.h"
#include "sdk/mediation/IronSource.h"
#include "support/HeadlessWorld.h"
#include "tests/app/RealScene.h"

namespace screenstest {

// The board and every screen, the flow handed over at `savedLevel`, the ads loaded when `fill`;
// `preset` writes more saved values before the run starts; `more` builds more of the scene after the
// screens, at every launch.
struct GameWorld : testsupport::RealScene {
    explicit GameWorld(int savedLevel = 0, bool fill = true, int width = 540, int height = 1170,
                       const std::function<void()>& preset = nullptr, std::function<void()> more = nullptr)
        : fill(fill), more(std::move(more)), world(Options(savedLevel, preset, width, height)) {}
    ~GameWorld() { sdk::mediation::IronSource::ResetDefaults(); }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // The app ends and starts again on the same settings file.
    void Relaunch(bool fill = true) {
        this->fill = fill;
        world.Restart();
    }

    // The level played and won as the flow sees it; the win screen's fade has finished.
    void Win() {
        game->StartGame();
        game->WinGame();
        world.RunSeconds(0.5);
    }
    // The live copy of the chest screen, or none.
    static Zest::ChestTreasureController* Chest() {
        auto* chest = engine::FindObjectOfType<Zest::ChestTreasureController>();
        return chest && chest->container && chest->container->activeInHierarchy() ? chest : nullptr;
    }
    void Tap(const engine::Component* c) { world.Tap(c->transform()); }

    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Handle<T>& c) {
        return Shown(static_cast<const engine::Component*>(c.get()));
    }
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 s = board.gameCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Presses on the top ball of `from`, carries it over `to` and lets go; the drop is not waited for.
    void DragTopBall(const Zest::BoxController* from, const Zest::BoxController* to) {
        const engine::Vector2 start = ScreenOf(from->GetBalls().back()->transform()->position());
        const engine::Vector2 end =
            start + ScreenOf(to->transform()->position()) - ScreenOf(from->transform()->position());
        world.input->Press(start);
        for (int i = 1; i <= 20; ++i) world.input->MoveTo(engine::Vector2::Lerp(start, end, float(i) / 20));
        // A few small moves so the ball settles under the finger, and the physics sees it there.
        for (int i = 0; i < 8; ++i) world.input->MoveTo(end + engine::Vector2{0, (i % 2) ? 0.5f : -0.5f});
        world.input->MoveTo(end);
        world.RunFrames(3);
        world.input->Release();
    }
    // Plays the solver's moves until one is left; false when the board has none to give.
    bool PlayAllButTheLastMove() {
        Zest::LevelController* level = board.levelController;
        for (int guard = 0; guard < 200; ++guard) {
            const std::optional<Zest::BallMove> move = level->NextMove();
            if (!move) return false;
            Zest::BallBoard after = Board();
            after.Apply(*move);
            if (after.IsWon()) return true;
            DragTopBall(level->Boxes()[std::size_t(move->from)].get(),
                        level->Boxes()[std::size_t(move->to)].get());
            world.RunSeconds(0.5);
        }
        return false;
    }
    // The board as the solver sees it, boxes in the level's order.
    Zest::BallBoard Board() const { return board.levelController->GetBoard().ToBallBoard(); }

    // Declared before the world: its launches fill the scene in.
    bool fill;
    std::function<void()> more;
    testsupport::HeadlessWorld world;

private:
    testsupport::HeadlessOptions Options(int savedLevel, const std::function<void()>& preset, int width,
                                         int height) {
        testsupport::HeadlessOptions options;
        options.width = width;
        options.height = height;
        options.tag = "game";
        options.beforeLaunch = [savedLevel, preset, first = true]() mutable {
            testsupport::RealScene::ResetProcessState();
            if (!first) return;
            first = false;
            engine::SettingsStore::SetInt("GAME_LEVEL", savedLevel);
            if (preset) preset();
        };
        options.onLaunch = [this](testsupport::HeadlessWorld& w) {
            static_cast<testsupport::RealScene&>(*this) = testsupport::RealScene::Build();
            if (more) more();
            StartAds(fill);
            HandOver(w);
        };
        return options;
    }
};

}  // namespace screenstest
