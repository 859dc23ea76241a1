#pragma once
// Lays a grid out again when its children change, and leaves them alone in between, so a box can play
// its bounce in place. (The grid layout itself, left enabled, would put every child back each frame.)
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/GridLayoutGroup.h"

namespace app::scene {

class GridRelayout : public engine::Script<GridRelayout> {
public:
    engine::Handle<engine::GridLayoutGroup> grid;

    void LateUpdate() override;

private:
    std::vector<int> children_;  // instance ids of the active children last laid out
    engine::Vector2 size_{};     // and the grid's size then
};

}  // namespace app::scene
