#pragma once
// Assembles the one game scene into the running engine, as a scene file would: every object, template and
// field of the start-up, the board and the screens.
#include <functional>
#include <memory>
#include <vector>

#include "app/scene/BoardScene.h"
#include "app/scene/GameScreensBuilder.h"
#include "app/scene/SettingsScreenBuilder.h"
#include "app/scene/ShopScreenBuilder.h"

namespace Zest {
class WinScene;
}

namespace app::scene {

struct SceneOptions {
    // Start the publisher layer in its prototype mode (no ads, no attribution).
    bool prototype = false;
    // Open today's daily board as the game starts.
    bool daily = false;
};

void BuildGameScene(const SceneOptions& options);

// What the game scene's parts built.
struct GameSceneParts {
    BoardScene board;
    SettingsScreens settings;
    GameScreens screens;
    ShopScreens shop;
    Zest::WinScene* win = nullptr;
};

// The game scene's parts in the one order they are built, each filling `into`. A part makes its shared
// instances and may use those of the parts before it, never of those after:
//   board:         CameraController, GameCanvas, GameController
//   settings:      SoundController, PauseScene, NoAdsPanel
//   game screens:  GameScene, StartScene, TutorialController, LoseScene (joined to the flow)
//   shop:          ShopManager, ShopTutorialController (joined to the flow)
//   win screen:    WinScene (joined to the flow)
// The publisher's start-up (ExponentialBackoff, then ZestBehaviour) is made before them all. The app
// builds one part a frame behind the loading screen; a test may build them all at once.
std::vector<std::function<void()>> GameScenePartSteps(const std::shared_ptr<GameSceneParts>& into);

}  // namespace app::scene
