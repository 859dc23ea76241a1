#include "game/BallsLeft.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"
#include "game/LevelController.h"

namespace Zest {

namespace {
// With BallStartY 0.5 and BallHeight 1, slot 2 lies at y = 0.5 + 1 * 2 = 2.5.
engine::Vector3 SlotOf(const BallController* ball, int index) {
    return {0, ball->BallStartY + ball->BallHeight * float(index), 0};
}
}  // namespace

std::vector<BallController*> BallsLeft::BallsInLine() const {
    std::vector<BallController*> out;
    for (const auto& ball : ballsInLine)
        if (ball) out.push_back(ball.get());
    return out;
}

void BallsLeft::Init(int lineCapacity, const std::vector<int>& remaining) {
    // The balls of the selected skin, the ones the boards are built from (the list set by hand is only
    // for a line without a level).
    if (const LevelController* level = engine::FindObjectOfType<LevelController>();
        level && !level->BallTemplates().empty())
        ballTemplates = level->BallTemplates();
    capacity = lineCapacity;
    remainingBalls = remaining;
    // A shorter list than the line only fills part of it.
    for (int i = 0; i < capacity && !remainingBalls.empty(); ++i) {
        const int id = remainingBalls.front();
        remainingBalls.erase(remainingBalls.begin());
        CreateBall(id, i);
    }
    if (BallController* first = BallTemplateLibrary::Find(ballTemplates, 0)) {
        engine::Vector3 scale = pipe->localScale();
        pipe->SetLocalScale({scale.x, first->BallDistance * float(capacity), scale.z});
    }
}

void BallsLeft::CreateBall(int ballId, int ballIndex) {
    BallController* original = BallTemplateLibrary::Find(ballTemplates, ballId);
    if (!original) return;
    BallController* ball = engine::ObjectPool::Shared().Get(
        original, transform(), SlotOf(original, ballIndex), original->transform()->rotation());
    ball->transform()->SetLocalPosition(SlotOf(ball, ballIndex));
    ball->transform()->SetLocalScale(original->transform()->localScale());
    ball->SetBallId(ballId);
    ballsInLine.emplace_back(ball);
}

engine::Routine BallsLeft::NextBall() {
    co_await engine::WaitForSeconds(0.2f);
    if (remainingBalls.empty()) co_return;
    const int id = remainingBalls.front();
    remainingBalls.erase(remainingBalls.begin());
    const std::size_t before = ballsInLine.size();
    CreateBall(id, 0);
    // The new ball is the bottom of the line, so it goes first and the top stays last.
    if (ballsInLine.size() > before)
        std::rotate(ballsInLine.begin(), ballsInLine.end() - 1, ballsInLine.end());
}

BallController* BallsLeft::PopBall() {
    while (!ballsInLine.empty() && !ballsInLine.back()) ballsInLine.pop_back();
    if (ballsInLine.empty()) return nullptr;
    BallController* top = ballsInLine.back().get();
    ballsInLine.pop_back();
    top->gameObject()->SetActive(false);
    top->transform()->SetParent(nullptr);
    if (!remainingBalls.empty()) {
        for (std::size_t i = 0; i < ballsInLine.size(); ++i)
            if (BallController* ball = ballsInLine[i].get())
                engine::Tweens::DOLocalMove(ball->transform(), SlotOf(ball, int(i) + 1), 0.2f);
        StartRoutine(NextBall());
    }
    return top;
}

}  // namespace Zest
