#pragma once
// A box collider as it stands in world space: its centre, its three unit axes and its half sizes along them.
#include "engine/core/Math.h"

namespace engine {

struct OrientedBox {
    Vector3 center{};
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents{};
};

}  // namespace engine
