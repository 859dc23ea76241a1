#pragma once
// Scene queries against the running engine's colliders.
#include <limits>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr int AllLayers = -1;

    // The nearest switched-on, solid (not trigger) collider of an active object along the ray, within
    // maxDistance, on a layer of the mask. `hit` is written only when something is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);
};

}  // namespace engine
