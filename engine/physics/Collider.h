#pragma once
// The base of box and sphere colliders. A collider takes part in the physics step while it is switched on
// and its object is active; a trigger reports what overlaps it, two solid colliders report touching.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);

    bool isTrigger = false;

    // The shape in world space from the transform as it is now, whether or not the collider is on.
    virtual ColliderShape worldShape() const = 0;
    Bounds bounds() const { return Geometry::BoundsOf(worldShape()); }
    // Tests this collider alone, whatever its switch, trigger flag or layer.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    // Counts the times it stopped taking part: a contact begun before the last switch-off is over even
    // if the collider was switched back on before the next step.
    std::uint32_t offCount_ = 0;
    bool registered_ = false;
};

}  // namespace engine
