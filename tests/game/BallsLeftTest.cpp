#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/BallController.h"
#include "game/BallsLeft.h"
#include "tests/game/GameWorld.h"

namespace gametest {
namespace {

using Zest::BallController;
using Zest::BallsLeft;

class BallsLeftTest : public GameWorld {
protected:
    void SetUp() override {
        MakeSkin(5);
        MakeBoard();
        engine::GameObject* go = engine::GameObject::Create("BallsLeft");
        line = go->AddComponent<BallsLeft>();
        line->pipe = engine::GameObject::Create("Pipe", go->transform())->transform();
        line->ballTemplates = level->BallTemplates();
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (BallController* ball : line->BallsInLine()) ids.push_back(ball->BallId());
        return ids;
    }
    std::vector<float> Heights() const {
        std::vector<float> ys;
        for (BallController* ball : line->BallsInLine()) ys.push_back(ball->transform()->localPosition().y);
        return ys;
    }
    BallsLeft* line = nullptr;
};

// Nothing needs to hand the line its templates: it takes the selected skin's from the level.
TEST_F(BallsLeftTest, TheLineTakesTheSkinsTemplatesFromTheLevel) {
    line->ballTemplates.clear();
    line->Init(3, {4, 1, 2});
    EXPECT_EQ(Ids(), (std::vector<int>{4, 1, 2}));
    EXPECT_EQ(line->ballTemplates.size(), level->BallTemplates().size());
}

TEST_F(BallsLeftTest, FillsTheLineFromTheFrontOfTheList) {
    line->Init(3, {4, 1, 2, 3, 0});
    EXPECT_EQ(Ids(), (std::vector<int>{4, 1, 2}));
    EXPECT_EQ(Heights(), (std::vector<float>{0.5f, 1.5f, 2.5f}));
    EXPECT_EQ(line->RemainingBalls(), (std::vector<int>{3, 0}));
    EXPECT_FLOAT_EQ(line->pipe->localScale().y, 3);
}

TEST_F(BallsLeftTest, PoppingHandsOutTheTopAndRefillsFromTheBottom) {
    line->Init(3, {4, 1, 2, 3, 0});
    BallController* top = line->PopBall();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->BallId(), 2);
    EXPECT_FALSE(top->gameObject()->activeSelf());
    EXPECT_EQ(top->transform()->parent(), nullptr);
    RunSeconds(0.5);
    EXPECT_EQ(Ids(), (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(Heights(), (std::vector<float>{0.5f, 1.5f, 2.5f}));
    // The next one out is the one that moved up to the top.
    EXPECT_EQ(line->PopBall()->BallId(), 1);
}

TEST_F(BallsLeftTest, ALineShorterThanItsCapacityEmptiesWithoutRefill) {
    line->Init(4, {2, 3});
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));
    EXPECT_EQ(line->PopBall()->BallId(), 3);
    RunSeconds(0.5);
    EXPECT_EQ(line->PopBall()->BallId(), 2);
    EXPECT_EQ(line->PopBall(), nullptr);
}

}  // namespace
}  // namespace gametest
