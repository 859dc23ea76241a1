/*
 * Destroys its own object on collision with one tagged Player or LoseObstacle.
 */
#include "game/GemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/Tags.h"

namespace Zest {

void GemController::OnCollisionEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* hit = other->gameObject();
    if (!hit->CompareTag(Tags::Player) && !hit->CompareTag(Tags::LoseObstacle)) return;
    // Detached first, so the former parent stops counting it as a child.
    transform()->SetParent(nullptr);
    engine::Destroy(gameObject());
}

}  // namespace Zest
