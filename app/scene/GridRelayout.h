#pragma once
// Lays a grid out again when its children change, and leaves them alone in between, so a box can play
// its bounce in place. (The grid layout itself, left enabled, would put every child back each frame.)
// A row of cells wider than the grid closes up so that its items still fit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/GridLayoutGroup.h"

namespace app::scene {

class GridRelayout : public engine::Script<GridRelayout> {
public:
    engine::Handle<engine::GridLayoutGroup> grid;
    // The drawn width of one child and the room to keep at either side; 0 leaves the cells as set.
    float itemWidth = 0;
    float sideMargin = 0;

    void LateUpdate() override;

private:
    // The grid's own cell size and spacing when rows fit, and the closed-up ones when they do not.
    void Fit(int children, float width);

    std::vector<int> children_;  // instance ids of the active children last laid out
    engine::Vector2 size_{};     // and the grid's size then
    bool gotPreferred_ = false;
    engine::Vector2 preferredCell_{}, preferredSpacing_{};
};

}  // namespace app::scene
