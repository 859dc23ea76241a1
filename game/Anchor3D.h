#pragma once
// Pins a world object to a screen position along x, so it sits at the same place on every screen width.
// Pos16x9 is a screen point in pixels with the depth in z; on the right side x counts from the right edge.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Zest {

class Anchor3D : public engine::Script<Anchor3D> {
public:
    enum class SideEnum { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    engine::Vector3 Pos16x9{};
    SideEnum Side = SideEnum::Left;

    void Start() override;
    // Records the object's current screen position into Pos16x9 (a set-up aid).
    void Calculate();
};

}  // namespace Zest
