/*
 * Keeps a box as its centre and half its size, and works out the corners whenever they are asked
 * for.
 */
#pragma once
// An axis-aligned box in world space.
#include "engine/core/Math.h"

namespace engine {

class Bounds {
public:
    Bounds() = default;
    // Sizes must not be negative, or min would lie above max and Contains would be false
    // everywhere.
    Bounds(Vector3 center, Vector3 size) : center_(center), extents_(size * 0.5f) {}
    // From 2 to 6 on an axis gives centre 4 and extent 2.
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

    Vector3 center() const { return center_; }
    Vector3 extents() const { return extents_; }
    Vector3 size() const { return extents_ * 2.0f; }
    Vector3 min() const { return center_ - extents_; }
    Vector3 max() const { return center_ + extents_; }

    // Touching counts, like the collider overlap tests.
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        // The boxes meet only if their ranges overlap on all three axes.
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }
    bool Contains(Vector3 p) const {
        Vector3 a0 = min(), a1 = max();
        return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z && p.z <= a1.z;
    }

private:
    Vector3 center_{};
    Vector3 extents_{};
};

}  // namespace engine
