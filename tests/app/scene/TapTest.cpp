#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

// Moves made with taps: one on a tube lifts its top ball, one on another tube drops it there.
class TapTest : public BoardWorld {
protected:
    void SetUp() override {
        // Row one: boxes 0 1 2, row two: 3 4 5 (4 and 5 empty); capacity 3.
        WriteLevel(0, R"({"EmptyBoxes":2,"Boxes":[[0,1,2],[1,2,0],[2,0,1],[0,1,2]]})");
        Render(540, 1170);
        Build();
        Start();
        sound = AddSounds();
    }
    BoxController* Box(int i) const { return Boxes()[std::size_t(i)]; }
    BallController* Top(int i) const { return Box(i)->GetBalls().back(); }
    // A tap low on the tube's glass, well away from its top ball.
    void TapTube(int i) {
        input->Tap(ScreenOf(Box(i)->transform()->TransformPoint({0.3f, 0.2f, 0})));
        RunSeconds(0.1);
    }
    float LiftedHeight(int box) const { return Box(box)->GetTopBallLocalPos(Top(box)).y; }

    Zest::SoundController* sound = nullptr;
};

TEST_F(TapTest, ATapOnATubeLiftsItsTopBallAndATapOnAnotherDropsItThere) {
    ASSERT_EQ(Zest::GameController::GameState, GameState::READY);
    BallController* ball = Top(3);
    TapTube(3);
    // Lifted over the mouth with its halo; the first lift starts play as a first drag does.
    EXPECT_EQ(level->LiftedBall(), ball);
    EXPECT_NEAR(ball->transform()->localPosition().y, LiftedHeight(3), 1e-4);
    EXPECT_TRUE(ball->glow->activeSelf());
    EXPECT_EQ(sound->PlayCount("ball_pick"), 1);
    EXPECT_EQ(Zest::GameController::GameState, GameState::PLAY);
    EXPECT_EQ(engine::SettingsStore::GetInt("ZestKit_GameCount", 0), 1);

    TapTube(4);
    RunSeconds(0.5);
    EXPECT_EQ(Ids(Box(4)), (std::vector<int>{2}));
    EXPECT_EQ(Ids(Box(3)), (std::vector<int>{0, 1}));
    EXPECT_EQ(ball->BelongToBox(), Box(4));
    EXPECT_FALSE(ball->glow->activeSelf());
    EXPECT_EQ(level->LiftedBall(), nullptr);
    EXPECT_EQ(level->GetBoard().History().size(), 1u);
    EXPECT_EQ(sound->PlayCount("ball_drop"), 1);
    // The same touchable balls as after a drag.
    EXPECT_EQ(Touchable(Box(3)), (std::vector<bool>{false, true}));
    EXPECT_EQ(Touchable(Box(4)), (std::vector<bool>{true}));
    EXPECT_EQ(engine::SettingsStore::GetInt("ZestKit_GameCount", 0), 1);
}

TEST_F(TapTest, ASecondTapDecidesWhatBecomesOfTheLiftedBall) {
    // Box 5 is made solved (capacity 3, three 2s) first: 0->5, 3->5, 1->4, 1->5.
    for (auto [from, to] : std::vector<std::pair<int, int>>{{0, 5}, {3, 5}, {1, 4}, {1, 5}})
        ASSERT_TRUE(level->MoveBall(from, to));
    RunSeconds(1);
    ASSERT_TRUE(Box(5)->IsSolved());
    struct Case {
        const char* what;
        int second;  // the box tapped with the ball lifted, -1 for empty space
        bool moves, refused;
    };
    const Case cases[] = {
        {"the same tube puts it back", 3, false, false}, {"empty space puts it back", -1, false, false},
        {"a full tube refuses it", 2, false, true},      {"a solved tube refuses it", 5, false, true},
        {"a tube with room takes it", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallController* ball = Top(3);
        const Vector3 rest = ball->transform()->localPosition();
        const std::size_t moves = level->GetBoard().History().size();
        const int denied = sound->PlayCount("denied");
        TapTube(3);
        ASSERT_EQ(level->LiftedBall(), ball);
        if (c.second >= 0)
            TapTube(c.second);
        else
            // In front of the front row, clear of every tube.
            input->Tap(ScreenOf(Box(3)->transform()->TransformPoint({0, 0, -3})));  // in front of the board
        RunSeconds(0.5);
        EXPECT_EQ(level->LiftedBall(), nullptr);
        EXPECT_FALSE(ball->IsLifted());
        EXPECT_FALSE(ball->glow->activeSelf());
        EXPECT_EQ(level->GetBoard().History().size(), moves + (c.moves ? 1 : 0));
        EXPECT_EQ(sound->PlayCount("denied"), denied + (c.refused ? 1 : 0));
        if (c.moves) {
            EXPECT_EQ(ball->BelongToBox(), Box(c.second));
        } else {
            EXPECT_EQ(ball->BelongToBox(), Box(3));
            EXPECT_EQ(ball->transform()->localPosition(), rest);
        }
    }
}

TEST_F(TapTest, ATapOnAnEmptyTubeOrOnNothingWithNothingLiftedDoesNothing) {
    TapTube(4);
    EXPECT_EQ(level->LiftedBall(), nullptr);
    EXPECT_EQ(Zest::GameController::GameState, GameState::READY);
    EXPECT_EQ(sound->PlayCount("ball_pick"), 0);
    // In front of the front row, clear of every tube.
    input->Tap(ScreenOf(Box(3)->transform()->TransformPoint({0, 0, -3})));
    EXPECT_EQ(level->LiftedBall(), nullptr);
}

TEST_F(TapTest, ADragTakesOverFromATap) {
    // Tapped, then dragged itself: carried on and dropped where it is let go.
    BallController* ball = Top(3);
    TapTube(3);
    PickAndMove(ball, TubeMiddle(Box(4)) - ScreenOf(ball->transform()->position()));
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(ball->BelongToBox(), Box(4));
    EXPECT_EQ(sound->PlayCount("ball_pick"), 1);

    // Tapped, then another ball dragged: the tapped one goes home first.
    BallController* tapped = Top(0);
    const Vector3 rest = tapped->transform()->localPosition();
    TapTube(0);
    ASSERT_EQ(level->LiftedBall(), tapped);
    BallController* dragged = Top(1);
    PickAndMove(dragged, TubeMiddle(Box(5)) - ScreenOf(dragged->transform()->position()));
    EXPECT_EQ(tapped->transform()->localPosition(), rest);
    EXPECT_FALSE(tapped->glow->activeSelf());
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(dragged->BelongToBox(), Box(5));
    EXPECT_EQ(level->LiftedBall(), nullptr);
    // A tap now lifts again rather than dropping anything.
    TapTube(0);
    EXPECT_EQ(level->LiftedBall(), tapped);
}

}  // namespace
}  // namespace boardtest
