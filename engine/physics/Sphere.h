#pragma once
// A sphere collider as it stands in world space.
#include "engine/core/Math.h"

namespace engine {

struct Sphere {
    Vector3 center{};
    float radius = 0;
};

}  // namespace engine
