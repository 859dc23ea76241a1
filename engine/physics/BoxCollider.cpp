/*
 * Builds the world-space box for the collision tests from the local centre and size; without a
 * transform these count as world values already.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider::worldShape() const {
    OrientedBox box;
    Vector3 scale = Vector3::one();
    if (const Transform* t = transform()) {
        box.center = t->TransformPoint(center);
        Quaternion r = t->rotation();
        // The axes carry only the rotation; scale goes into the half extents alone.
        box.axes[0] = r * Vector3::right();
        box.axes[1] = r * Vector3::up();
        box.axes[2] = r * Vector3::forward();
        scale = t->lossyScale();
    } else {
        box.center = center;
    }
    // A mirrored axis (negative scale) still spans the same extent.
    Vector3 s = Vector3::Scale(size, scale);
    // Size 2 with scale -3 gives -6, hence a half extent of 3.
    box.halfExtents = {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    return box;
}

}  // namespace engine
