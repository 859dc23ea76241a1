#pragma once
// Places the active children of its object in a grid of equal cells, in sibling order, every frame it
// is enabled. Children with rectangle transforms get the cell's size; plain transforms (world objects
// on a world-space canvas) are centred in their cell.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class GridLayoutGroup : public Script<GridLayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Where the block of cells sits when it is smaller than the rectangle.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;

    // Lays the children out now.
    void SetLayout();

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace engine
