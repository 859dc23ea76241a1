#pragma once
// What a raycast found. The collider is a weak handle: a hit may be kept longer than its collider lives.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;

struct RaycastHit {
    Handle<Collider> collider;
    Vector3 point{};
    float distance = 0;
    Vector3 normal{};
};

}  // namespace engine
