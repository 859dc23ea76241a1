/*
 * Destroys the whole game object of an entering collider tagged Ball; null and other tags are
 * ignored.
 */
#include "game/FloorTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"

namespace Zest {

void FloorTrigger::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag(Tags::Ball)) engine::Destroy(other->gameObject());
}

}  // namespace Zest
