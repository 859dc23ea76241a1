#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "tests/game/GameWorld.h"

namespace gametest {
namespace {

using engine::Vector3;
using Zest::BallController;
using Zest::BoxController;

class BoxControllerTest : public GameWorld {
protected:
    void SetUp() override {
        skin = MakeSkin(4);
        MakeBoard();
    }
    static std::vector<int> Ids(const BoxController* box) {
        std::vector<int> ids;
        for (BallController* ball : box->GetBalls()) ids.push_back(ball->BallId());
        return ids;
    }
    static std::vector<bool> Touchable(const BoxController* box) {
        std::vector<bool> on;
        for (BallController* ball : box->GetBalls())
            on.push_back(ball->GetComponent<engine::Collider>()->enabled());
        return on;
    }
    std::vector<BallController*> skin;
};

TEST_F(BoxControllerTest, SolvedOnlyWhenFullOfOneId) {
    struct Case {
        int capacity;
        std::vector<int> ids;
        bool solved;
    };
    const Case cases[] = {
        {4, {2, 2, 2, 2}, true},  {4, {2, 2, 2}, false}, {4, {}, false},
        {4, {2, 2, 2, 3}, false}, {3, {1, 1, 1}, true},  {1, {0}, true},
    };
    for (const Case& c : cases) {
        BoxController* box = AddBox(c.capacity, c.ids);
        EXPECT_EQ(box->IsSolved(), c.solved) << "capacity " << c.capacity << ", " << c.ids.size() << " balls";
        EXPECT_EQ(box->IsEmpty(), c.ids.empty());
        EXPECT_EQ(box->CanAddMoreBall(), int(c.ids.size()) < c.capacity);
    }
}

TEST_F(BoxControllerTest, StartingBallsSitInTheirSlotsAndOnlyTheTopOneIsTouchable) {
    BoxController* box = AddBox(4, {3, 1, 2});
    RunFrames(10);
    EXPECT_EQ(Ids(box), (std::vector<int>{3, 1, 2}));
    auto balls = box->GetBalls();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(balls[i]->transform()->localPosition().y, 0.5f + float(i));
        EXPECT_EQ(balls[i]->BelongToBox(), box);
    }
    EXPECT_EQ(Touchable(box), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(box->IsTopBall(balls[2]));
    EXPECT_FALSE(box->IsTopBall(balls[1]));
    // The pipe is as tall as the capacity in template 0's pipe units.
    EXPECT_FLOAT_EQ(box->Pipe()->localScale().y, 4.0f);
    EXPECT_FLOAT_EQ(box->GetTopBallLocalPos(balls[0]).y, 4.5f);
}

TEST_F(BoxControllerTest, AMissingTemplateLeavesItsSlotEmpty) {
    engine::LogCapture log;
    BoxController* box = AddBox(3, {1, 7, 2});
    auto balls = box->GetBalls();
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_FLOAT_EQ(balls[0]->transform()->localPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(balls[1]->transform()->localPosition().y, 2.5f);
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "LevelController: Ball ID: 7 is not available"));
}

TEST_F(BoxControllerTest, NegativeBallIdIsRefusedLikeAMissingTemplate) {
    engine::LogCapture log;
    BoxController* box = AddBox(2, {-1, 0});
    EXPECT_EQ(Ids(box), (std::vector<int>{0}));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Ball ID: -1 is not available"));
}

TEST_F(BoxControllerTest, InitWithoutAListDoesNothing) {
    BoxController* box = AddBox(4, {0});
    box->Init(2, std::nullopt);
    EXPECT_EQ(box->Capacity(), 4);
    EXPECT_EQ(box->GetBalls().size(), 1u);
}

TEST_F(BoxControllerTest, AddBallTakesABallIntoTheNextSlotWithRoom) {
    BoxController* from = AddBox(2, {1, 2});
    BoxController* to = AddBox(3, {0});
    BallController* ball = from->GetBalls().back();
    to->AddBall(ball);
    from->EnableColliderForTopBall();
    RunSeconds(0.6);
    EXPECT_EQ(Ids(to), (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(ball->transform()->localPosition().y, 1.5f);
    EXPECT_EQ(Touchable(to), (std::vector<bool>{false, true}));
    EXPECT_EQ(Touchable(from), (std::vector<bool>{true}));
}

TEST_F(BoxControllerTest, AFullBoxTakesNothing) {
    BoxController* full = AddBox(2, {1, 1});
    BoxController* other = AddBox(2, {3});
    RunFrames(1);
    BallController* ball = other->GetBalls().back();
    const Vector3 before = ball->transform()->position();
    full->AddBall(ball);
    RunSeconds(0.5);
    EXPECT_EQ(ball->transform()->position(), before);
    EXPECT_EQ(Ids(other), (std::vector<int>{3}));
    // Refreshed anyway: a solved box stays untouchable.
    EXPECT_EQ(Touchable(full), (std::vector<bool>{false, false}));
}

TEST_F(BoxControllerTest, CompletingABoxMakesAllItsBallsUntouchable) {
    BoxController* target = AddBox(3, {2, 2});
    BoxController* from = AddBox(1, {2});
    // The loaded box was not full: its top ball was touchable.
    EXPECT_EQ(Touchable(target), (std::vector<bool>{false, true}));
    target->AddBall(from->GetBalls().back());
    EXPECT_TRUE(target->IsSolved());
    EXPECT_EQ(Touchable(target), (std::vector<bool>{false, false, false}));
}

TEST_F(BoxControllerTest, PerSlotPoseFollowsRotateAndScaleAxis) {
    skin[1]->RotateAxis = {0, 0, 15};
    skin[1]->ScaleAxis = {0.05f, 0.05f, 0.05f};
    skin[1]->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    BoxController* box = AddBox(4, {1, 1, 1});
    RunSeconds(0.3);
    BallController* third = box->GetBalls()[2];
    EXPECT_NEAR(third->transform()->localEulerAngles().z, 30, 0.01);
    EXPECT_NEAR(third->transform()->localScale().x, 0.7f, 1e-5);
    EXPECT_NEAR(third->transform()->localScale().y, 0.7f, 1e-5);
    BallController* first = box->GetBalls()[0];
    EXPECT_NEAR(first->transform()->localEulerAngles().z, 0, 0.01);
    EXPECT_NEAR(first->transform()->localScale().x, 0.8f, 1e-5);
}

TEST_F(BoxControllerTest, FullAnimationPlaysOncePerBoardAndReturnsExactlyToItsPlace) {
    BoxController* box = AddBox(2, {0, 0});
    RunFrames(2);             // laid out by the grid
    grid->SetEnabled(false);  // let the bounce show
    const Vector3 home = box->transform()->localPosition();
    box->PlayFullAnimation();
    EXPECT_TRUE(box->clearBoxParticle->isPlaying());
    EXPECT_EQ(box->clearBoxParticle->transform()->position(), box->dropBallFrom->position());
    float highest = home.y;
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        highest = std::max(highest, box->transform()->localPosition().y);
    }
    EXPECT_NEAR(highest, home.y + 0.3f, 1e-4);
    EXPECT_EQ(box->transform()->localPosition(), home);

    box->clearBoxParticle->Clear();
    box->PlayFullAnimation();
    EXPECT_FALSE(box->clearBoxParticle->isPlaying());
    box->Reset();
    EXPECT_FALSE(box->PlayedFullAnimation());
}

// A box the board gives back is cleared by its own Reset: the pool keeps nothing of the board.
TEST_F(BoxControllerTest, ABoxGivenBackIsClearedByItsReset) {
    BoxController* box = AddBox(2, {0, 0});
    box->PlayFullAnimation();
    ASSERT_TRUE(box->PlayedFullAnimation());
    level->Reset();
    EXPECT_FALSE(box->PlayedFullAnimation());
    EXPECT_TRUE(box->IsEmpty());
}

TEST_F(BoxControllerTest, ResetRemovesTheBallsAtTheEndOfTheFrame) {
    BoxController* box = AddBox(3, {0, 1, 2});
    box->Reset();
    RunFrames(1);
    EXPECT_TRUE(box->IsEmpty());
}

}  // namespace
}  // namespace gametest
