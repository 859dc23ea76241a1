#pragma once
// One drag of one pointer as the touch-gesture library reports it: what the press picked, where the
// pointer is, and the conversion of that position into the world.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Collider;

class DragGesture {
public:
    int pointerId() const { return pointerId_; }
    // Screen points: output pixels, origin bottom left, y up (as cameras take them).
    Vector2 startPosition() const { return startPosition_; }
    Vector2 position() const { return position_; }
    // Movement since the previous event of this drag.
    Vector2 deltaMove() const { return deltaMove_; }

    // Picked by a ray from the camera through the press position when the drag began; null when the ray
    // hit nothing or the object has been destroyed since.
    GameObject* pickedObject() const;
    Collider* pickedCollider() const { return pickedCollider_.get(); }
    Vector3 pickedPoint() const { return pickedPoint_; }
    // The camera the drag was picked with (the main camera when it began).
    Camera* camera() const { return camera_.get(); }

    // The current pointer position as a world point at the depth of the given point: its distance in
    // front of the camera along the camera's view (the same z for an orthographic camera looking along z).
    // Without a camera the point comes back unchanged.
    Vector3 GetTouchToWorldPoint(Vector3 worldPointForDepth) const;

private:
    friend class TouchGestures;
    int pointerId_ = 0;
    Vector2 startPosition_{}, position_{}, deltaMove_{};
    Handle<Collider> pickedCollider_;
    Vector3 pickedPoint_{};
    Handle<Camera> camera_;
};

}  // namespace engine
