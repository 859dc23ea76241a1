#pragma once
// The world-space canvas the boxes are laid out on; spaces the grid for the screen's shape.
#include "base/Singleton.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"

namespace Zest {

class GameCanvas : public Singleton<GameCanvas> {
public:
    engine::Handle<engine::GridLayoutGroup> grid;
    engine::Handle<engine::Camera> gameCamera;

    void SetupGrid(int numberOfItems);
};

}  // namespace Zest
