/*
 * Passes the static query to the running engine's PhysicsWorld service, reporting no hit when
 * there is none.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto* world = Engine::Current().FindService<PhysicsWorld>();
    return world && world->Raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace engine
