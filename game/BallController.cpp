#include "game/BallController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/DragGesture.h"
#include "engine/input/TouchGestures.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/BoxController.h"
#include "game/Tags.h"
#include "kit/SoundController.h"

namespace Zest {

using engine::Vector3;
namespace Tweens = engine::Tweens;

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
}

// The gestures are heard while the ball is live: a ball switched off and on again (a kept one) hears
// them again.
void BallController::OnEnable() {
    Subscribe();
}
void BallController::OnDisable() {
    Unsubscribe();
}
void BallController::OnDestroy() {
    Unsubscribe();
}

void BallController::Subscribe() {
    if (dragStartId || dragId || dragEndId) return;
    auto& gestures = engine::TouchGestures::Get();
    dragStartId =
        gestures.OnDragStart.Subscribe(this, [this](const engine::DragGesture& g) { HandleOn_DragStart(g); });
    dragId = gestures.OnDrag.Subscribe(this, [this](const engine::DragGesture& g) { HandleOn_Drag(g); });
    dragEndId =
        gestures.OnDragEnd.Subscribe(this, [this](const engine::DragGesture& g) { HandleOn_DragEnd(g); });
}

void BallController::Recycle() {
    // The handlers bound to the old identity are dropped with it; no scan of the gesture lists.
    engine::Renew(this);
    dragStartId = dragId = dragEndId = 0;
}

void BallController::ResetFrom(const BallController& original) {
    BallHeight = original.BallHeight;
    BallStartY = original.BallStartY;
    BallDistance = original.BallDistance;
    RotateAxis = original.RotateAxis;
    ScaleAxis = original.ScaleAxis;
    hittingBox = nullptr;
    belongToBox = GetComponentInParent<BoxController>();
    ballId = original.ballId;
    defaultLocalRotation = original.defaultLocalRotation;
    gotDefaultLocalRotation = original.gotDefaultLocalRotation;
    defaultLocalScale = original.defaultLocalScale;
    gotDefaultLocalScale = original.gotDefaultLocalScale;
    startPos = original.startPos;
    deltaPos = original.deltaPos;
    lifted = dragged = false;
    landing = {};
    landingSound = {};
    heightTween = {};
    // Contacts begun on the old board end at the next step, as a new collider has none.
    if (engine::Collider* collider = ballCollder.get(); collider && collider->enabled()) {
        collider->SetEnabled(false);
        collider->SetEnabled(true);
    }
    if (isActiveAndEnabled()) Subscribe();
}

void BallController::Unsubscribe() {
    // Nothing to undo for a ball that never subscribed (a template, or one disabled twice): each
    // unsubscribe scans the gesture lists.
    if (!dragStartId && !dragId && !dragEndId) return;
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

void BallController::ShowGlow(bool show) {
    if (engine::GameObject* halo = glow.get()) halo->SetActive(show);
}

Vector3 BallController::RestLocalPosition() const {
    BoxController* box = belongToBox.get();
    return box ? box->GetBallLocalPos(this, box->GetBallIndex(this)) : transform()->localPosition();
}

float BallController::LiftedHeight() const {
    BoxController* box = belongToBox.get();
    if (!box) return transform()->position().y;
    return box->transform()->TransformPoint(box->GetTopBallLocalPos(this)).y;
}

void BallController::Lift(bool animate) {
    BoxController* box = belongToBox.get();
    if (!box) return;
    engine::Transform* t = transform();
    // A landing or a shake still running would fight the lift; so would the landing's sound.
    Tweens::Kill(t);
    landingSound.Stop();
    landing = {};
    const int index = box->GetBallIndex(this);
    box->RotateBall(this, index);
    box->ScaleBall(this, index);
    t->SetLocalPosition(RestLocalPosition());
    startPos = t->position();
    if (animate) heightTween = Tweens::DOLocalMoveY(t, box->GetTopBallLocalPos(this).y, LIFT_TIME);
    ShowGlow(true);
    lifted = true;
    SoundController::Play("ball_pick");
    OnPicked.Invoke(this);
}

void BallController::SetLanding(engine::Tween fall, float touchAfter) {
    landing = fall;
    landingSound.Stop();
    // A ball out of the scene makes no sound.
    if (gameObject()->activeInHierarchy()) landingSound = StartRoutine(LandingSound(touchAfter));
}

engine::Routine BallController::LandingSound(float after) {
    co_await engine::WaitForSeconds(after);
    SoundController::Play("ball_drop");
}

void BallController::Landed() {
    landing = {};
    OnLanded.Invoke(this);
}

void BallController::EndLift() {
    lifted = dragged = false;
    hittingBox = nullptr;
    ShowGlow(false);
}

void BallController::PutBack(bool animate) {
    EndLift();
    engine::Transform* t = transform();
    Tweens::Kill(t);
    const Vector3 rest = RestLocalPosition();
    if (animate) {
        t->SetLocalPosition({rest.x, t->localPosition().y, rest.z});
        heightTween = Tweens::DOLocalMoveY(t, rest.y, LIFT_TIME);
    } else {
        t->SetLocalPosition(rest);
    }
}

void BallController::Return() {
    EndLift();
    engine::Transform* t = transform();
    Tweens::Kill(t);
    heightTween = Tweens::DOLocalMove(t, RestLocalPosition(), RETURN_TIME).SetEase(engine::Ease::OutQuad);
    SoundController::Play("ball_return");
}

void BallController::Refuse() {
    PutBack(false);
    engine::Transform* t = transform();
    const float restX = t->localPosition().x;
    // A damped sideways swing about the slot; it ends exactly there.
    Tweens::To(
        t, [] { return 0.0f; },
        [t, restX](float k) {
            Vector3 p = t->localPosition();
            const float swing = std::sin(k * float(SHAKE_SWINGS) * 2 * engine::Mathf::PI);
            p.x = restX + SHAKE_AMPLITUDE * swing * (1 - k);
            t->SetLocalPosition(p);
        },
        1.0f, SHAKE_TIME)
        .SetEase(engine::Ease::Linear);
    SoundController::Play("denied");
}

void BallController::HandleOn_DragStart(const engine::DragGesture& gesture) {
    if (gesture.pickedObject() != gameObject() || !IsTopBall()) return;
    OnDragStarted.Invoke(this);
    // Carried from now on (the board's undo is off meanwhile), and said so: by the lift, or for a ball a
    // tap has lifted, which is carried on from where it is, at once.
    dragged = true;
    if (!lifted) {
        Lift(false);
    } else {
        heightTween.Kill();
        OnPicked.Invoke(this);
    }
    // Held a fixed height above the finger from this first frame on, however full its tube is and however
    // far the finger went before the drag was known: the offset is the same on every frame, so nothing of
    // the press's motion is lost.
    const float height = LiftedHeight();
    const engine::Camera* camera = gesture.camera();
    const float above = camera ? HeldAboveFingerPixels(*camera) : 0;
    const Vector3 held =
        ScreenOnPlane(camera, gesture.position() + engine::Vector2{0, above}, height, gesture);
    deltaPos = TouchOnPlane(gesture, height) - held;
    transform()->SetPosition(held);
}

void BallController::HandleOn_Drag(const engine::DragGesture& gesture) {
    if (gesture.pickedObject() != gameObject() || !dragged) return;
    const Vector3 p = TouchOnPlane(gesture, LiftedHeight());
    // Slides on the lifted plane, one to one with the finger on screen.
    transform()->SetPosition(p - deltaPos);
    // None unless the board names one.
    hittingBox = nullptr;
    if (const engine::Camera* camera = gesture.camera()) OnDragged.Invoke(this, DrawnCentre(*camera), camera);
}

engine::Vector2 BallController::DrawnCentre(const engine::Camera& camera) const {
    const Vector3 s = camera.WorldToScreenPoint(transform()->position());
    return {s.x, s.y};
}

float BallController::HeldAboveFingerPixels(const engine::Camera& camera) const {
    // The ball's drawn size is about its slot pitch, in its box's scale.
    const engine::Transform* t = transform();
    const engine::Transform* parent = t->parent();
    const float size = BallHeight * (parent ? parent->lossyScale().x : 1);
    const Vector3 at = t->position();
    const Vector3 a = camera.WorldToScreenPoint(at);
    const Vector3 b = camera.WorldToScreenPoint(at + camera.transform()->right() * size);
    return HELD_ABOVE_FINGER * engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

Vector3 BallController::ScreenOnPlane(const engine::Camera* camera, engine::Vector2 screen, float height,
                                      const engine::DragGesture& gesture) const {
    if (camera) {
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 dir = ray.direction();
        if (std::abs(dir.y) > 1e-4f) return ray.GetPoint((height - ray.origin().y) / dir.y);
    }
    const Vector3 at = transform()->position();
    return gesture.GetTouchToWorldPoint({at.x, height, at.z});
}

Vector3 BallController::TouchOnPlane(const engine::DragGesture& gesture, float height) const {
    // Under the tilted camera a point at a fixed camera depth does not stay under the finger; where the
    // touch's ray meets the ball's horizontal plane does. A camera looking along the plane has no such
    // point: the depth conversion stands in.
    return ScreenOnPlane(gesture.camera(), gesture.position(), height, gesture);
}

void BallController::HandleOn_DragEnd(const engine::DragGesture& gesture) {
    if (gesture.pickedObject() != gameObject() || !dragged) return;
    // A ball on no board has no box to go to.
    if (!OnDragEnded.HasSubscribers()) {
        PutBack(false);
        return;
    }
    // Where the ball is drawn decides: the player aims the ball, not the finger under it. The release's own
    // move has already carried it there.
    const engine::Camera* camera = gesture.camera();
    OnDragEnded.Invoke(this, camera ? DrawnCentre(*camera) : engine::Vector2{}, camera);
}

}  // namespace Zest
