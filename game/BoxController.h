#pragma once
// One box (tube) of the board: a stack of balls with a fixed capacity. The stack is the box's active
// children that are balls, in hierarchy order, bottom first; a ball joins by becoming the box's last
// child. Its footprint on
// screen is where a released or tapped finger means this box.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace Zest {

class BallController;
class ColliderTrigger;

class BoxController final : public engine::Script<BoxController> {
public:
    engine::Handle<engine::Transform> pipe;
    engine::Handle<ColliderTrigger> boxTrigger;
    engine::Handle<engine::Transform> dropBallFrom;
    engine::Handle<engine::ParticleSystem> clearBoxParticle;
    // Handed over by the board that makes the box: the skin's ball templates (index = ball id), where the
    // copies of them come from (a new copy where unset) and whether the board is in play (not where
    // unset).
    std::vector<engine::Handle<BallController>> ballTemplates;
    std::function<BallController*(const BallController& original)> takeBall;
    std::function<bool()> inPlay;
    // The footprint, in the box's units: half its width (a little wider than the tube), how far it reaches
    // below the tube's bottom and above its mouth (over the ball held there).
    float footprintHalfWidth = 0.6f;
    float footprintBelow = 0.15f;
    float footprintAbove = 0.9f;

    // The drop: over the mouth, then the fall into the slot with a bounce that first touches it at this
    // fraction of the fall.
    static constexpr float OVER_MOUTH_TIME = 0.1f;
    static constexpr float FALL_TIME = 0.3f;
    static constexpr float FIRST_TOUCH = 1 / 2.75f;

    engine::Transform* Pipe() const { return pipe.get(); }
    int Capacity() const { return capacity; }
    bool PlayedFullAnimation() const { return playedFullAnimation; }
    BallController* HittingBall() const;

    void Awake() override;

    // Kept for a later board (see BoardPool): a new identity, so nothing of the board it leaves reaches
    // it again (handles to it read as none; its tweens and routines end).
    void Recycle();
    // Taken again for a board: every field as a new copy of the template has it, nothing left playing.
    void ResetFrom(const BoxController& original);

    // Fills the box at load; does nothing at all without a list.
    void Init(int capacity, const std::optional<std::vector<int>>& ballIds);
    void CreateBall(int ballId, int ballIndex);
    void RotateBall(BallController* ball, int ballIndex);
    void ScaleBall(BallController* ball, int ballIndex);
    // The scale a ball has at that index of the box.
    static engine::Vector3 BallScale(BallController* ball, int ballIndex);
    void Reset();

    bool IsTopBall(const BallController* ball) const;
    int GetBallIndex(const BallController* ball) const;
    bool IsSolved() const;
    bool IsEmpty() const;
    bool CanAddMoreBall() const;
    void AddBall(BallController* ball);
    // A ball leaves a box by joining another; this only refreshes the colliders.
    void RemoveBall(BallController* ball);
    engine::Vector3 GetBallLocalPos(const BallController* ball, int ballIndex) const;
    // The slot above a full box, where a picked-up ball is held.
    engine::Vector3 GetTopBallLocalPos(const BallController* ball) const;
    std::vector<BallController*> GetBalls() const;
    // The tube body and mouth on screen, slightly widened, in the camera's screen points.
    engine::Rect ScreenFootprint(const engine::Camera& camera) const;

    // Once per board: a box solved again after an undo does not celebrate twice.
    void PlayFullAnimation();
    void EnableColliderForTopBall();
    void DisableColliderAllBalls();

    void HandleOn_TriggerEnterEvent(engine::Collider* other);
    void HandleOn_TriggerStayEvent(engine::Collider* other);
    void HandleOn_TriggerExitEvent(engine::Collider* other);

private:
    void Subscribe();
    bool Playing() const;

    // ResetFrom sets every field below.
    int capacity = 0;
    bool playedFullAnimation = false;
    // The last ball with room that entered the trigger volume while in play; nothing decides by it now.
    engine::Handle<BallController> hittingBall;
};

}  // namespace Zest
