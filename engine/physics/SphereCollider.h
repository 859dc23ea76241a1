#pragma once
// A sphere in the object's local space; its world radius grows with the largest axis of the scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Script<SphereCollider, Collider> {
public:
    Vector3 center{};
    float radius = 0.5f;

    ColliderShape worldShape() const override;
};

}  // namespace engine
