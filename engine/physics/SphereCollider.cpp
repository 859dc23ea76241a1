/*
 * Places a sphere collider in world space for the physics tests.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ColliderShape SphereCollider::worldShape() const {
    Sphere sphere{center, std::fabs(radius)};
    if (const Transform* t = transform()) {
        sphere.center = t->TransformPoint(center);
        Vector3 s = t->lossyScale();
        // Magnitudes keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) becomes 1.5.
        sphere.radius *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    return sphere;
}

}  // namespace engine
