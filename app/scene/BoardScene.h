#pragma once
// The board's part of the game scene: the game camera, the world-space grid the boxes are laid out on,
// the box template, the ball templates of the skin folders, and the level and game controllers with
// every field set. The rest of the scene (start-up, screens) is assembled around it.
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/GridLayoutGroup.h"

namespace Zest {
class BackgroundController;
class BoxController;
class CameraController;
class GameCanvas;
class GameController;
class LevelController;
class PlayerController;
}  // namespace Zest

namespace app::scene {

class GridRelayout;

// What was built, for the rest of the assembly and for tests.
struct BoardScene {
    engine::Camera* gameCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    Zest::CameraController* cameraController = nullptr;
    Zest::GameCanvas* gameCanvas = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    GridRelayout* gridRelayout = nullptr;
    Zest::BoxController* boxTemplate = nullptr;
    engine::ParticleSystem* winParticle = nullptr;
    Zest::LevelController* levelController = nullptr;
    Zest::PlayerController* playerController = nullptr;
    Zest::BackgroundController* backgroundController = nullptr;
    Zest::GameController* gameController = nullptr;
};

// Builds the board into the running engine. The art is drawn only when the renderer is up.
BoardScene BuildBoardScene();

// Registers the scene's layer names with the engine ("Ball", "Player", ...).
void RegisterLayers();

}  // namespace app::scene
