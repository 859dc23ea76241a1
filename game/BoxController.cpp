#include "game/BoxController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"
#include "game/ColliderTrigger.h"
#include "zest/ZestKit.h"

namespace Zest {

using engine::Vector3;
namespace Tweens = engine::Tweens;

BallController* BoxController::HittingBall() const {
    return hittingBall.get();
}

void BoxController::Awake() {
    Subscribe();
}

void BoxController::Subscribe() {
    ColliderTrigger& trigger = *boxTrigger;
    trigger.OnTriggerEnterEvent.Subscribe(this,
                                          [this](engine::Collider* c) { HandleOn_TriggerEnterEvent(c); });
    trigger.OnTriggerExitEvent.Subscribe(this, [this](engine::Collider* c) { HandleOn_TriggerExitEvent(c); });
    trigger.OnTriggerStayEvent.Subscribe(this, [this](engine::Collider* c) { HandleOn_TriggerStayEvent(c); });
}

void BoxController::Recycle() {
    // The trigger's handlers bound to the old identity are dropped with it.
    engine::Renew(this);
}

void BoxController::ResetFrom(const BoxController& original) {
    ballTemplates = original.ballTemplates;
    takeBall = original.takeBall;
    inPlay = original.inPlay;
    footprintHalfWidth = original.footprintHalfWidth;
    footprintBelow = original.footprintBelow;
    footprintAbove = original.footprintAbove;
    capacity = original.capacity;
    playedFullAnimation = original.playedFullAnimation;
    hittingBall = nullptr;
    Subscribe();
    // No celebration carried over.
    if (engine::ParticleSystem* particle = clearBoxParticle.get()) particle->Clear();
    // Contacts begun on the old board end at the next step, as a new trigger has none.
    engine::Collider* volume = boxTrigger ? boxTrigger->GetComponent<engine::Collider>() : nullptr;
    if (volume && volume->enabled()) {
        volume->SetEnabled(false);
        volume->SetEnabled(true);
    }
}

void BoxController::Init(int boxCapacity, const std::optional<std::vector<int>>& ballIds) {
    if (!ballIds) return;
    capacity = boxCapacity;
    for (std::size_t i = 0; i < ballIds->size(); ++i) CreateBall((*ballIds)[i], int(i));
    EnableColliderForTopBall();
    // Every pipe is sized by the first template of the skin, whatever balls it holds.
    if (BallController* first = BallTemplateLibrary::Find(ballTemplates, 0)) {
        Vector3 scale = pipe->localScale();
        pipe->SetLocalScale({scale.x, first->BallDistance * float(capacity), scale.z});
    }
}

void BoxController::CreateBall(int ballId, int ballIndex) {
    BallController* original = BallTemplateLibrary::Find(ballTemplates, ballId);
    if (!original) return;
    engine::Transform* from = original->transform();
    // The board's balls come from its pool; a box on its own makes its own.
    BallController* ball = takeBall ? takeBall(*original) : engine::Instantiate(original);
    engine::GameObject* copy = ball->gameObject();
    copy->transform()->SetPosition(from->position());
    copy->transform()->SetRotation(from->rotation());
    copy->transform()->SetParent(transform(), true);
    copy->transform()->SetLocalRotation(from->localRotation());
    copy->transform()->SetLocalPosition(GetBallLocalPos(ball, ballIndex));
    ball->Init(ballId, this);
    RotateBall(ball, ballIndex);
    // A new copy has no tween on it: one to the scale it has already would move nothing.
    const Vector3 scale = ball->transform()->localScale();
    const Vector3 target = BallScale(ball, ballIndex);
    if (scale.x != target.x || scale.y != target.y || scale.z != target.z) ScaleBall(ball, ballIndex);
}

void BoxController::RotateBall(BallController* ball, int ballIndex) {
    if (ball->RotateAxis == Vector3::zero()) return;
    Vector3 angles = ball->DefaultLocalRotation().EulerAngles() + ball->RotateAxis * float(ballIndex);
    Tweens::DOLocalRotate(ball->transform(), angles, 0.1f);
}

Vector3 BoxController::BallScale(BallController* ball, int ballIndex) {
    Vector3 target = ball->DefaultLocalScale();
    if (ball->ScaleAxis != Vector3::zero()) target = target - ball->ScaleAxis * float(ballIndex);
    return target;
}

void BoxController::ScaleBall(BallController* ball, int ballIndex) {
    Tweens::DOScale(ball->transform(), BallScale(ball, ballIndex), 0.1f);
}

void BoxController::Reset() {
    for (BallController* ball : GetBalls()) engine::Destroy(ball->gameObject());
    hittingBall = nullptr;
    playedFullAnimation = false;
}

bool BoxController::Playing() const {
    return inPlay && inPlay();
}

bool BoxController::IsTopBall(const BallController* ball) const {
    if (!ball || ball->BelongToBox() != this) return false;
    std::vector<BallController*> balls = GetBalls();
    return !balls.empty() && balls.back() == ball;
}

int BoxController::GetBallIndex(const BallController* ball) const {
    std::vector<BallController*> balls = GetBalls();
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (balls[i] == ball) return int(i);
    return -1;
}

bool BoxController::IsSolved() const {
    std::vector<BallController*> balls = GetBalls();
    if (balls.empty() || int(balls.size()) < capacity) return false;
    for (BallController* ball : balls)
        if (ball->BallId() != balls.front()->BallId()) return false;
    return true;
}

bool BoxController::IsEmpty() const {
    return GetBalls().empty();
}

bool BoxController::CanAddMoreBall() const {
    return int(GetBalls().size()) < capacity;
}

void BoxController::AddBall(BallController* ball) {
    if (ball->BelongToBox() != this && CanAddMoreBall()) {
        engine::Transform* t = ball->transform();
        // The lift or a shake must not fight the drop.
        Tweens::Kill(t);
        t->SetParent(transform(), true);
        // Over the mouth first, then down into the slot with a bounce.
        // In the box's units: the board may be scaled to the screen.
        Tweens::DOLocalMove(t, {0, transform()->InverseTransformPoint(dropBallFrom->position()).y, 0},
                            OVER_MOUTH_TIME);
        const int index = GetBallIndex(ball);
        // The tween dies with the ball, so the callback never outlives it. The landing sound goes with
        // the bounce's first touch of the slot.
        ball->SetLanding(Tweens::DOLocalMove(t, GetBallLocalPos(ball, index), FALL_TIME)
                             .SetDelay(OVER_MOUTH_TIME)
                             .SetEase(engine::Ease::OutBounce)
                             .OnComplete([ball] { ball->Landed(); }),
                         OVER_MOUTH_TIME + FALL_TIME * FIRST_TOUCH);
        RotateBall(ball, index);
        ScaleBall(ball, index);
        ZestKit::PlayHaptic();
    }
    if (IsSolved())
        DisableColliderAllBalls();
    else
        EnableColliderForTopBall();
}

void BoxController::RemoveBall(BallController* /*ball*/) {
    EnableColliderForTopBall();
}

engine::Rect BoxController::ScreenFootprint(const engine::Camera& camera) const {
    // In the box's units, so the footprint grows and shrinks with the board. The pipe is one unit tall
    // before it is stretched to the capacity.
    const engine::Transform* t = transform();
    const float top =
        (pipe ? t->InverseTransformPoint(pipe->TransformPoint({0, 1, 0})).y : 0) + footprintAbove;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (float y : {-footprintBelow, top})
        for (float side : {-footprintHalfWidth, footprintHalfWidth}) {
            const Vector3 s = camera.WorldToScreenPoint(t->TransformPoint({side, y, 0}));
            minX = first ? s.x : std::min(minX, s.x);
            maxX = first ? s.x : std::max(maxX, s.x);
            minY = first ? s.y : std::min(minY, s.y);
            maxY = first ? s.y : std::max(maxY, s.y);
            first = false;
        }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vector3 BoxController::GetBallLocalPos(const BallController* ball, int ballIndex) const {
    return {0, ball->BallStartY + ball->BallHeight * float(ballIndex), 0};
}

Vector3 BoxController::GetTopBallLocalPos(const BallController* ball) const {
    return {0, ball->BallStartY + ball->BallHeight * float(capacity), 0};
}

std::vector<BallController*> BoxController::GetBalls() const {
    // A ball is always the box's own child: no need to search the tube's parts below.
    std::vector<BallController*> balls;
    for (const engine::Transform* child : transform()->children()) {
        const engine::GameObject* go = child->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (BallController* ball = go->GetComponent<BallController>()) balls.push_back(ball);
    }
    return balls;
}

void BoxController::PlayFullAnimation() {
    if (playedFullAnimation) return;
    playedFullAnimation = true;
    engine::Transform* t = transform();
    const Vector3 p = t->localPosition();
    Tweens::DOLocalMoveY(t, p.y + 0.3f, 0.2f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetDelay(0.1f)
        .OnComplete([t, p] { t->SetLocalPosition(p); });
    clearBoxParticle->transform()->SetPosition(dropBallFrom->position());
    clearBoxParticle->Play();
}

void BoxController::EnableColliderForTopBall() {
    std::vector<BallController*> balls = GetBalls();
    for (std::size_t i = 0; i < balls.size(); ++i) balls[i]->EnableCollider(i + 1 == balls.size());
}

void BoxController::DisableColliderAllBalls() {
    for (BallController* ball : GetBalls()) ball->EnableCollider(false);
}

// The drop is decided by the board where the finger is released; the volume only keeps note of the ball
// over the box.
void BoxController::HandleOn_TriggerEnterEvent(engine::Collider* other) {
    if (!Playing() || !CanAddMoreBall()) return;
    hittingBall = other ? other->GetComponent<BallController>() : nullptr;
}

void BoxController::HandleOn_TriggerStayEvent(engine::Collider* /*other*/) {}

void BoxController::HandleOn_TriggerExitEvent(engine::Collider* /*other*/) {
    if (!Playing()) return;
    hittingBall = nullptr;
}

}  // namespace Zest
