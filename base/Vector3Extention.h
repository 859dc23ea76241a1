#pragma once
// Component-wise vector operations used by the game's layout code.
#include "engine/core/Math.h"

namespace Zest {

class Vector3Extention {
public:
    static engine::Vector3 Multiply(engine::Vector3 a, engine::Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static engine::Vector3 Plus(engine::Vector3 a, engine::Vector3 b) { return a + b; }
    static engine::Vector3 Minus(engine::Vector3 a, engine::Vector3 b) { return a - b; }
};

}  // namespace Zest
