#pragma once
// A half-line in world space; cameras make them from screen points.
#include "engine/core/Math.h"

namespace engine {

class Ray {
public:
    Ray() = default;
    // The direction is kept at unit length so that distances along the ray are world distances.
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.Normalized()) {}

    Vector3 origin() const { return origin_; }
    Vector3 direction() const { return direction_; }
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_{};
    Vector3 direction_{0, 0, 1};
};

}  // namespace engine
