#pragma once
// The game scene as the app's scene assembly builds it, for a HeadlessWorld's onLaunch: the backdrop,
// the board, the settings screens, the game screens, the shop and the win screen, in the assembly's
// order. The publisher's start-up is left out (its loading screen, analytics template and banner bar):
// a test starts the ads on the mediation stand-in itself (StartAds) and hands over to the game flow
// (HandOver) as the start-up would once the A/B values are in.
// Header only: a test program that uses it links the app's scene library.
#include <memory>
#include <utility>

#include "app/scene/BoardScene.h"
#include "app/scene/GameSceneBuilder.h"
#include "app/scene/GameScreensBuilder.h"
#include "app/scene/PublisherStartUp.h"
#include "app/scene/SceneBackdrop.h"
#include "app/scene/SettingsScreenBuilder.h"
#include "app/scene/ShopScreenBuilder.h"
#include "app/scene/WinScreenBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameController.h"
#include "sdk/mediation/IronSource.h"
#include "support/HeadlessWorld.h"
#include "zest/ZestBehaviour.h"
#include "zest/ZestGameConfig.h"
#include "zest/ads/ZestAds.h"

namespace testsupport {

struct RealScene {
    app::scene::BoardScene board;
    app::scene::SettingsScreens settings;
    app::scene::GameScreens screens;
    app::scene::ShopScreens shop;
    Zest::WinScene* win = nullptr;
    Zest::GameController* game = nullptr;

    // What a launch of the app starts from in this process: no game state, the ads stand-in's defaults.
    // For HeadlessOptions::beforeLaunch.
    static void ResetProcessState() {
        Zest::GameController::GameState = Zest::GameState::NONE;
        sdk::mediation::IronSource::ResetDefaults();
    }

    // Builds the scene into the running engine: the app's parts in the app's order, all at once.
    static RealScene Build() {
        RealScene s;
        engine::Engine::Current().GetService<engine::EventSystem>();
        engine::GameObject::Create("Backdrop")->AddComponent<app::scene::SceneBackdrop>();
        auto parts = std::make_shared<app::scene::GameSceneParts>();
        for (const auto& step : app::scene::GameScenePartSteps(parts)) step();
        s.board = parts->board;
        s.game = s.board.gameController;
        s.settings = parts->settings;
        s.screens = parts->screens;
        s.shop = parts->shop;
        s.win = parts->win;
        return s;
    }

    // The ads manager started on the mediation stand-in, its ads loading quickly (filled or not) and
    // closing by themselves; its routines run on the game flow's object.
    void StartAds(bool fill) const { StartAds(fill, game); }
    // The same for a scene of a few screens, with the routines run on `host`.
    static void StartAds(bool fill, Zest::GameController* host) {
        using sdk::mediation::IronSource;
        IronSource::Agent().SetFill(fill ? 1 : 0);
        IronSource::Agent().SetLatency(0.5);
        IronSource::Agent().SetAutoComplete(true);
        // The start-up's part of the scene (the hosts of the ads' waits) as the app makes it, but not run:
        // the services are started here instead.
        if (!Zest::ZestBehaviour::SharedInstanceIfMade())
            app::scene::MakePublisherStartUp()->SetEnabled(false);
        Zest::ZestGameConfig config;
        config.IronSrc.IronSourceAndroidAppKey = "SECRETANDROIDKEY";
        engine::Handle<Zest::GameController> runner(host);
        Zest::Ads::ZestAds::SetRoutineRunner([runner](engine::Routine r) {
            if (runner) runner->StartRoutine(std::move(r));
        });
        Zest::Ads::ZestAds::Init(config);
    }

    // The start-up's hand-over to the flow, then time for the ads to load and the board to settle.
    void HandOver(HeadlessWorld& world) const {
        world.RunFrames(1);
        game->SetupFinishedAndStartGame();
        world.RunSeconds(2);
    }
};

}  // namespace testsupport
