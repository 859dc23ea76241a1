#pragma once
// A box in the object's local space, turned and scaled with its transform.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Script<BoxCollider, Collider> {
public:
    Vector3 center{};
    Vector3 size{1, 1, 1};

    ColliderShape worldShape() const override;
};

}  // namespace engine
