#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/ColliderTrigger.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

class DragTest : public BoardWorld {
protected:
    void SetUp() override {
        // Row one: boxes 0 1 2, row two: 3 4 5 (empty 4 and 5).
        WriteLevel(0, R"({"EmptyBoxes":2,"Boxes":[[0,1,2],[1,2,0],[2,0,1],[0,1,2]]})");
        Build();
        Start();
    }
    BoxController* Box(int i) const { return Boxes()[std::size_t(i)]; }
    BallController* Top(int i) const { return Box(i)->GetBalls().back(); }
    // The screen offset between two boxes.
    Vector2 Offset(int from, int to) const {
        return ScreenOf(Box(to)->transform()->position()) - ScreenOf(Box(from)->transform()->position());
    }
};

TEST_F(DragTest, ARealDragMovesTheTopBallIntoAnotherTube) {
    ASSERT_EQ(Zest::GameController::GameState, GameState::READY);
    BallController* ball = Top(3);
    const Vector2 from = ScreenOf(ball->transform()->position());
    input->Press(from);
    EXPECT_EQ(Zest::GameController::GameState, GameState::READY);
    input->MoveTo(from + Vector2{20, 0});
    // Play starts with the first drag start, and the ball rises over its box's mouth.
    EXPECT_EQ(Zest::GameController::GameState, GameState::PLAY);
    EXPECT_EQ(engine::SettingsStore::GetInt("ZestKit_GameCount", 0), 1);
    RunSeconds(BallController::LIFT_TIME + 0.05);
    EXPECT_NEAR(ball->transform()->localPosition().y, 0.5f + 0.85f * 3, 1e-4);
    MoveFinger(from + Vector2{20, 0}, from + Offset(3, 4));
    EXPECT_EQ(ball->HittingBox(), Box(4));
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(Ids(Box(4)), (std::vector<int>{2}));
    EXPECT_EQ(ball->BelongToBox(), Box(4));
    EXPECT_EQ(Ids(Box(3)), (std::vector<int>{0, 1}));
    // In the new box's bottom slot (in the box's units: the board is scaled to the screen).
    const Vector3 p = ball->transform()->localPosition();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 0.5f, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // The old box's next ball and the moved ball can be picked up; nothing else there.
    EXPECT_EQ(Touchable(Box(3)), (std::vector<bool>{false, true}));
    EXPECT_EQ(Touchable(Box(4)), (std::vector<bool>{true}));
}

TEST_F(DragTest, MovingTheFingerUpTheScreenCarriesTheBallToTheRowBehind) {
    Move(Box(0), Box(5));
    Move(Box(5), Box(1));  // full: comes back
    EXPECT_EQ(Ids(Box(5)), (std::vector<int>{2}));
    Move(Box(3), Box(5));
    Move(Box(5), Box(0));
    EXPECT_EQ(Ids(Box(0)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Ids(Box(5)), (std::vector<int>{2}));
}

TEST_F(DragTest, ADropOntoAFullBoxPutsTheBallBackWhereItWasPicked) {
    BallController* ball = Top(3);
    const Vector3 rest = ball->transform()->position();
    PickAndMove(ball, Offset(3, 0));
    EXPECT_EQ(ball->HittingBox(), nullptr);
    input->Release();
    EXPECT_EQ(ball->transform()->position(), rest);
    EXPECT_EQ(ball->BelongToBox(), Box(3));
    EXPECT_EQ(Ids(Box(0)), (std::vector<int>{0, 1, 2}));
    // A release that moved nothing still started play.
    EXPECT_EQ(Zest::GameController::GameState, GameState::PLAY);
}

TEST_F(DragTest, AReleaseOverNoBoxOrOverItsOwnBoxFliesTheBallHomeWithASoftSound) {
    Zest::SoundController* sound = AddSounds();
    BallController* ball = Top(3);
    const Vector3 rest = ball->transform()->position();
    struct Case {
        const char* what;
        Vector2 offset;
    };
    const Case cases[] = {
        {"below the board", {0, -400}},
        // A quarter of a tube to the side: still over its own tube.
        {"over its own tube", ScreenOf({0.25f, 0, 0}) - ScreenOf({0, 0, 0})},
    };
    int returns = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAndMove(ball, c.offset);
        ASSERT_TRUE(ball->IsDragged());
        const float away = Vector3::Distance(ball->transform()->position(), rest);
        input->Release();
        EXPECT_EQ(sound->PlayCount("ball_return"), ++returns);
        EXPECT_EQ(sound->PlayCount("denied"), 0);
        // Not a jump: a frame later it is on its way, nearer home than where it was let go.
        RunFrames(1);
        const float next = Vector3::Distance(ball->transform()->position(), rest);
        EXPECT_GT(next, 0.01f);
        EXPECT_LT(next, away);
        RunSeconds(BallController::RETURN_TIME + 0.05);
        EXPECT_LT(Vector3::Distance(ball->transform()->position(), rest), 1e-4f);
        EXPECT_FALSE(ball->IsLifted());
        EXPECT_EQ(Ids(Box(3)), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(DragTest, ABallBelowTheTopCannotBePicked) {
    BallController* middle = Box(3)->GetBalls()[1];
    const Vector3 rest = middle->transform()->position();
    PickAndMove(middle, Offset(3, 4));
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(middle->transform()->position(), rest);
    EXPECT_EQ(Zest::GameController::GameState, GameState::READY);
    EXPECT_TRUE(Box(4)->IsEmpty());
}

TEST_F(DragTest, ASolvedBoxCannotBeTouched) {
    // Box 4 gets 2, 2, 2: solved.
    Move(Box(0), Box(4));
    Move(Box(3), Box(4));
    Move(Box(1), Box(5));
    Move(Box(1), Box(4));
    ASSERT_EQ(Ids(Box(4)), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(Box(4)->IsSolved());
    EXPECT_EQ(Touchable(Box(4)), (std::vector<bool>{false, false, false}));
    RunSeconds(1);  // the celebration's bounce is over
    BallController* top = Top(4);
    const Vector3 rest = top->transform()->position();
    PickAndMove(top, Offset(4, 2));
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(top->transform()->position(), rest);
    EXPECT_EQ(Ids(Box(4)), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Ids(Box(5)), (std::vector<int>{0}));
    // Its celebration has played once.
    EXPECT_TRUE(Box(4)->PlayedFullAnimation());
}

TEST_F(DragTest, WhereTriggerVolumesOverlapTheReleasePointStillDecides) {
    // Box 4's volume reaches one unit into box 5's column; the volumes no longer choose the box.
    auto* volume = Box(4)->boxTrigger->GetComponent<engine::BoxCollider>();
    volume->size.x += 1;
    volume->center.x += 0.5f;
    const Vector2 overBox4 = Offset(3, 4);
    const Vector2 overBox5 = Offset(3, 5);

    // Over box 4, then on over box 5 (inside both volumes): box 5, where the finger is.
    BallController* ball = Top(3);
    PickAndMove(ball, overBox4);
    EXPECT_EQ(ball->HittingBox(), Box(4));
    MoveFinger(input->position(), input->position() + (overBox5 - overBox4));
    EXPECT_EQ(ball->HittingBox(), Box(5));
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(Ids(Box(5)), (std::vector<int>{2}));

    // Into box 5 and back over box 4 before letting go: box 4.
    ball = Top(3);
    PickAndMove(ball, overBox5);
    ASSERT_EQ(ball->HittingBox(), Box(5));
    MoveFinger(input->position(), input->position() - (overBox5 - overBox4));
    EXPECT_EQ(ball->HittingBox(), Box(4));
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(Ids(Box(4)), (std::vector<int>{1}));
}

}  // namespace
}  // namespace boardtest
