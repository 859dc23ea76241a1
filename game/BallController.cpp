#include "game/BallController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/DragGesture.h"
#include "engine/input/TouchGestures.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "game/Tags.h"

namespace Zest {

using engine::Vector3;

BoxController* BallController::HittingBox() const {
    return hittingBox.get();
}
void BallController::SetHittingBox(BoxController* box) {
    hittingBox = box;
}
BoxController* BallController::BelongToBox() const {
    return belongToBox.get();
}

engine::Quaternion BallController::DefaultLocalRotation() {
    if (!gotDefaultLocalRotation) {
        defaultLocalRotation = transform()->localRotation();
        gotDefaultLocalRotation = true;
    }
    return defaultLocalRotation;
}

Vector3 BallController::DefaultLocalScale() {
    if (!gotDefaultLocalScale) {
        defaultLocalScale = transform()->localScale();
        gotDefaultLocalScale = true;
    }
    return defaultLocalScale;
}

void BallController::Awake() {
    belongToBox = GetComponentInParent<BoxController>();
    ballCollder = GetComponent<engine::Collider>();
    auto& gestures = engine::TouchGestures::Get();
    dragStartId =
        gestures.OnDragStart.Subscribe(this, [this](const engine::DragGesture& g) { HandleOn_DragStart(g); });
    dragId = gestures.OnDrag.Subscribe(this, [this](const engine::DragGesture& g) { HandleOn_Drag(g); });
    dragEndId =
        gestures.OnDragEnd.Subscribe(this, [this](const engine::DragGesture& g) { HandleOn_DragEnd(g); });
}

void BallController::OnDisable() {
    Unsubscribe();
}
void BallController::OnDestroy() {
    Unsubscribe();
}

void BallController::Unsubscribe() {
    // Never creates the gesture service: this also runs while the engine shuts down.
    auto* gestures = engine::Engine::HasCurrent()
                         ? engine::Engine::Current().FindService<engine::TouchGestures>()
                         : nullptr;
    if (gestures) {
        gestures->OnDragStart.Unsubscribe(dragStartId);
        gestures->OnDrag.Unsubscribe(dragId);
        gestures->OnDragEnd.Unsubscribe(dragEndId);
    }
    dragStartId = dragId = dragEndId = 0;
}

void BallController::Init(int id, BoxController* box) {
    ballId = id;
    hittingBox = nullptr;
    belongToBox = box;
}

void BallController::Reset() {
    ballId = -1;
    hittingBox = nullptr;
    belongToBox = nullptr;
    startPos = Vector3::zero();
}

void BallController::EnableCollider(bool shouldEnable) {
    ballCollder->SetEnabled(shouldEnable);
}

bool BallController::IsTopBall() const {
    BoxController* box = belongToBox.get();
    return box && box->IsTopBall(this);
}

void BallController::SetupBall() {
    gameObject()->SetTag(Tags::Ball);
    gameObject()->SetLayer(engine::LayerMask::NameToLayer("Ball"));
    // Sprites cast no shadows here; nothing to switch on.
    gameObject()->SetName("Ball_0");
    transform()->SetPosition(Vector3::zero());
}

void BallController::HandleOn_DragStart(const engine::DragGesture& gesture) {
    if (gesture.pickedObject() != gameObject() || !IsTopBall()) return;
    if (LevelController* level = belongToBox->levelController.get()) level->NotifyBallPicked();
    startPos = transform()->position();
    Vector3 lifted = transform()->localPosition();
    lifted.y = belongToBox->GetTopBallLocalPos(this).y;
    transform()->SetLocalPosition(lifted);
    const Vector3 at = transform()->position();
    // The grip is measured on the plane the ball slides on, so the finger keeps its place on the ball.
    deltaPos = TouchOnPlane(gesture, at.y) - at;
}

void BallController::HandleOn_Drag(const engine::DragGesture& gesture) {
    if (gesture.pickedObject() != gameObject()) return;
    const Vector3 at = transform()->position();
    const Vector3 p = TouchOnPlane(gesture, at.y);
    // Slides at the lifted height, under the finger on screen.
    transform()->SetPosition({p.x - deltaPos.x, at.y, p.z - deltaPos.z});
}

Vector3 BallController::TouchOnPlane(const engine::DragGesture& gesture, float height) const {
    // Under the tilted camera a point at a fixed camera depth does not stay under the finger; where the
    // touch's ray meets the ball's horizontal plane does.
    if (const engine::Camera* camera = gesture.camera()) {
        const engine::Ray ray = camera->ScreenPointToRay(gesture.position());
        const Vector3 dir = ray.direction();
        if (std::abs(dir.y) > 1e-4f) return ray.GetPoint((height - ray.origin().y) / dir.y);
    }
    // A camera looking along the plane has no such point: keep the depth conversion.
    const Vector3 at = transform()->position();
    return gesture.GetTouchToWorldPoint({at.x, height, at.z});
}

void BallController::HandleOn_DragEnd(const engine::DragGesture& gesture) {
    if (gesture.pickedObject() != gameObject()) return;
    BoxController* from = belongToBox.get();
    LevelController* level = from ? from->levelController.get() : nullptr;
    // The move goes through the board, which also checks it; anything else puts the ball back.
    if (BoxController* target = hittingBox.get();
        target && level && level->MoveBall(level->IndexOf(from), level->IndexOf(target)))
        return;
    hittingBox = nullptr;
    transform()->SetPosition(startPos);
    if (level) level->CheckBoard(this);
}

}  // namespace Zest
