#pragma once
// One box (tube) of the board: a stack of balls with a fixed capacity. The stack is the box's active
// balls in hierarchy order, bottom first; a ball joins by becoming the box's last child. The box's
// trigger volume decides which box a dragged ball would land in.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Collider;
}

namespace Zest {

class BallController;
class ColliderTrigger;
class LevelController;

class BoxController : public engine::Script<BoxController> {
public:
    engine::Handle<engine::Transform> pipe;
    engine::Handle<ColliderTrigger> boxTrigger;
    engine::Handle<engine::Transform> dropBallFrom;
    engine::Handle<engine::ParticleSystem> clearBoxParticle;
    // Handed over by the level controller when it makes the box: the skin's ball templates (index =
    // ball id) and the controller whose board the box shows (moves go through it).
    std::vector<engine::Handle<BallController>> ballTemplates;
    engine::Handle<LevelController> levelController;

    engine::Transform* Pipe() const { return pipe.get(); }
    int Capacity() const { return capacity; }
    bool PlayedFullAnimation() const { return playedFullAnimation; }
    BallController* HittingBall() const;

    void Awake() override;

    // Fills the box at load; does nothing at all without a list.
    void Init(int capacity, const std::optional<std::vector<int>>& ballIds);
    void CreateBall(int ballId, int ballIndex);
    void RotateBall(BallController* ball, int ballIndex);
    void ScaleBall(BallController* ball, int ballIndex);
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

    void PlayFullAnimation();
    void EnableColliderForTopBall();
    void DisableColliderAllBalls();

    void HandleOn_TriggerEnterEvent(engine::Collider* other);
    void HandleOn_TriggerStayEvent(engine::Collider* other);
    void HandleOn_TriggerExitEvent(engine::Collider* other);

private:
    int capacity = 0;
    bool playedFullAnimation = false;
    engine::Handle<BallController> hittingBall;
};

}  // namespace Zest
