#pragma once
// A line of upcoming balls in a pipe: the top one is handed out and the rest move up as a new one
// comes in at the bottom. Nothing in the game flow uses it yet.
#include <vector>

#include "base/Singleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Zest {

class BallController;

class BallsLeft : public Singleton<BallsLeft> {
public:
    engine::Handle<engine::Transform> pipe;
    int capacity = 0;
    // The skin's ball templates, index = ball id: Init takes the level's current ones when there is a level.
    std::vector<engine::Handle<BallController>> ballTemplates;

    void Init(int lineCapacity, const std::vector<int>& remaining);
    void CreateBall(int ballId, int ballIndex);
    // The top ball of the line, deactivated and detached; none when the line is empty.
    BallController* PopBall();

    const std::vector<int>& RemainingBalls() const { return remainingBalls; }
    std::vector<BallController*> BallsInLine() const;

private:
    // The next id comes in at the bottom once the line has moved up.
    engine::Routine NextBall();

    // Bottom (slot 0) first.
    std::vector<int> remainingBalls;
    std::vector<engine::Handle<BallController>> ballsInLine;
};

}  // namespace Zest
