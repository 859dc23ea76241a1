#pragma once
// Draws its object's graphic four more times behind it, shifted diagonally, in one colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Outline : public Script<Outline> {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    // The copies fade with the graphic.
    bool useGraphicAlpha = true;
};

}  // namespace engine
