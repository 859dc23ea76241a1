/*
 * Answers what a drag picked and where its pointer lies in the world, reading weak handles anew on
 * each call so a destroyed collider or camera counts as absent.
 */
#include "engine/input/DragGesture.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace engine {

GameObject* DragGesture::pickedObject() const {
    Collider* c = pickedCollider_.get();
    return c ? c->gameObject() : nullptr;
}

Vector3 DragGesture::GetTouchToWorldPoint(Vector3 worldPointForDepth) const {
    Camera* cam = camera_.get();
    if (!cam) cam = Camera::main();
    if (!cam) return worldPointForDepth;
    Transform* t = cam->transform();
    // Depth runs along the view axis, not straight to the point: camera at z -10 looking along +z,
    // point (3, 0, 0), gives 10.
    float depth = Vector3::Dot(worldPointForDepth - t->position(), t->forward());
    return cam->ScreenToWorldPoint({position_.x, position_.y, depth});
}

}  // namespace engine
