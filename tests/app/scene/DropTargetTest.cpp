#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

// The box a dragged ball joins is the one whose tube is under the finger when it lets go.
class DropTargetTest : public BoardWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        // Row one: boxes 0 1 2, row two behind it: 3 4 5; capacity 2.
        WriteLevel(0, R"({"EmptyBoxes":3,"Boxes":[[0,1],[1,2],[2,0]]})");
        Render(GetParam().width, GetParam().height);
        Build();
        Start();
        sound = AddSounds();
    }
    // The level again, with one ball in every box (each box has a ball to give and room for one).
    void OneBallEach() {
        level->LoadLevel(0);
        RunFrames(1);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(level->MoveBall(i, i + 3));
        RunSeconds(0.5);
    }
    BoxController* Box(int i) const { return Boxes()[std::size_t(i)]; }
    BallController* Top(int i) const { return Box(i)->GetBalls().back(); }
    // Pixels of the output as the input takes them (y down).
    Vector2 Pixel(Vector2 screen) const { return {screen.x, float(camera->pixelHeight()) - screen.y}; }

    Zest::SoundController* sound = nullptr;
};

TEST_P(DropTargetTest, ReleasedOverATubeTheBallJoinsThatTube) {
    for (int from = 0; from < 6; ++from)
        for (int to = 0; to < 6; ++to) {
            if (from == to) continue;
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
            OneBallEach();
            BallController* ball = Top(from);
            const int id = ball->BallId();
            PickAndMove(ball, TubeMiddle(Box(to)) - ScreenOf(ball->transform()->position()), 8);
            EXPECT_EQ(ball->HittingBox(), Box(to));
            input->Release();
            RunSeconds(0.5);
            EXPECT_EQ(Ids(Box(to)).size(), 2u);
            EXPECT_EQ(Ids(Box(to)).back(), id);
            EXPECT_TRUE(Box(from)->IsEmpty());
            EXPECT_EQ(ball->BelongToBox(), Box(to));
        }
}

TEST_P(DropTargetTest, AFlickCountsWhereItIsReleased) {
    struct Case {
        const char* what;
        int from, to;
        bool sameFrame;  // the move and the release in one frame
    };
    const Case cases[] = {
        {"along the row, released the next frame", 0, 2, false},
        {"to the row behind, released the next frame", 1, 5, false},
        {"along the row, in one frame", 2, 0, true},
        {"to the row in front, in one frame", 4, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneBallEach();
        BallController* ball = Top(c.from);
        const Vector2 target = TubeMiddle(Box(c.to));
        input->Press(ScreenOf(ball->transform()->position()));
        if (c.sameFrame) {
            engine::Input& in = engine::Input::Get();
            in.QueuePointer({engine::PointerPhase::Move, Pixel(target), 0});
            in.QueuePointer({engine::PointerPhase::Up, Pixel(target), 0});
            RunFrames(1);
        } else {
            input->MoveTo(target);
            input->Release();
        }
        RunSeconds(0.5);
        EXPECT_EQ(ball->BelongToBox(), Box(c.to));
        EXPECT_EQ(Ids(Box(c.to)).size(), 2u);
        EXPECT_TRUE(Box(c.from)->IsEmpty());
    }
}

TEST_P(DropTargetTest, AFullTubeSendsTheBallBackWithAShakeAndTheRefusalSound) {
    // Boxes 0 to 2 are full at the start.
    level->LoadLevel(0);
    RunFrames(1);
    ASSERT_TRUE(level->MoveBall(0, 3));
    RunSeconds(0.5);
    BallController* ball = Top(3);
    const Vector3 rest = ball->transform()->localPosition();
    PickAndMove(ball, TubeMiddle(Box(1)) - ScreenOf(ball->transform()->position()));
    EXPECT_EQ(ball->HittingBox(), nullptr);
    input->Release();
    EXPECT_EQ(sound->PlayCount("denied"), 1);
    float widest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        const Vector3 p = ball->transform()->localPosition();
        widest = std::max(widest, std::abs(p.x - rest.x));
        EXPECT_NEAR(p.y, rest.y, 1e-4);
    }
    // A little shake, over in about a third of a second, exactly back in the slot.
    EXPECT_GT(widest, 0.03f);
    EXPECT_LE(widest, BallController::SHAKE_AMPLITUDE + 1e-4f);
    EXPECT_EQ(ball->transform()->localPosition(), rest);
    EXPECT_EQ(ball->BelongToBox(), Box(3));
    EXPECT_EQ(level->GetBoard().History().size(), 1u);

    // Over no tube, or over its own, it just goes back.
    PickAndMove(ball, {0, -300});
    input->Release();
    PickAndMove(ball, ScreenOf({0.25f, 0, 0}) - ScreenOf({0, 0, 0}));
    ASSERT_TRUE(ball->IsDragged());
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(sound->PlayCount("denied"), 1);
    EXPECT_EQ(ball->transform()->localPosition(), rest);
}

TEST_P(DropTargetTest, TheLiftedBallGlowsAndEachPickAndLandingSounds) {
    OneBallEach();
    const int picks = sound->PlayCount("ball_pick"), drops = sound->PlayCount("ball_drop");
    BallController* ball = Top(0);
    ASSERT_NE(ball->glow.get(), nullptr);
    EXPECT_FALSE(ball->glow->activeSelf());
    PickAndMove(ball, TubeMiddle(Box(1)) - ScreenOf(ball->transform()->position()));
    EXPECT_TRUE(ball->glow->activeSelf());
    EXPECT_TRUE(ball->IsLifted());
    EXPECT_EQ(sound->PlayCount("ball_pick"), picks + 1);
    input->Release();
    EXPECT_FALSE(ball->glow->activeSelf());
    EXPECT_TRUE(ball->IsLanding());
    // The landing sound comes with the ball's first touch of its slot, not on the release.
    EXPECT_EQ(sound->PlayCount("ball_drop"), drops);
    RunSeconds(0.3);
    EXPECT_EQ(sound->PlayCount("ball_drop"), drops + 1);
    RunSeconds(0.3);
    EXPECT_FALSE(ball->IsLanding());
    EXPECT_EQ(sound->PlayCount("ball_drop"), drops + 1);
    EXPECT_EQ(sound->PlayCount("ball_pick"), picks + 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, DropTargetTest,
                         ::testing::Values(ScreenSize{540, 1170}, ScreenSize{1080, 2340}), ScreenSizeName);

}  // namespace
}  // namespace boardtest
