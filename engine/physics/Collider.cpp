#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A copy is a new collider: it registers itself when first switched on.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    float distance = 0;
    Vector3 normal;
    if (!Geometry::Raycast(worldShape(), ray, maxDistance, distance, normal)) return false;
    hit.collider = this;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

void Collider::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Engine::Current().GetService<PhysicsWorld>().Register(this);
}

void Collider::OnDisable() {
    ++offCount_;
}

void Collider::OnDestroy() {
    // The last moment this collider can be named to the others: their exits go out now.
    if (!Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().FindService<PhysicsWorld>()) world->EndContacts(this);
}

}  // namespace engine
