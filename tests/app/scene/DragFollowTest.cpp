#include <gtest/gtest.h>

#include <vector>

#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

// Under the tilted game camera a dragged ball stays under the finger: between any two frames of a drag
// its on-screen motion is the finger's.
class DragFollowTest : public BoardWorld {
protected:
    void SetUp() override {
        // Row one: boxes 0 1 2, row two behind it: 3 4 5.
        WriteLevel(0, R"({"EmptyBoxes":2,"Boxes":[[0,1,2],[1,2,0],[2,0,1],[0,1,2]]})");
        Render(540, 1170);
        Build();
        Start();
    }
};

TEST_F(DragFollowTest, TheBallMovesOneToOneWithTheFingerOnScreen) {
    struct Case {
        const char* what;
        int box;
        Vector2 offset;  // screen pixels, y up
    };
    const Case cases[] = {
        {"within a row", 0, {300, 0}},
        {"between rows", 1, {0, 320}},
        {"diagonally", 0, {240, 280}},
        {"back down and left", 3, {-200, -260}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<BallController*> balls = Boxes()[std::size_t(c.box)]->GetBalls();
        ASSERT_FALSE(balls.empty());
        BallController* ball = balls.back();
        const Vector2 start = ScreenOf(ball->transform()->position());
        input->Press(start);
        // Past the drag threshold: the drag starts and the ball is lifted (held still while it rises).
        Vector2 finger = start + Vector2{0, 12};
        input->MoveTo(finger);
        RunSeconds(BallController::LIFT_TIME + 0.05);
        ASSERT_GT(ball->transform()->localPosition().y, 3.0f);
        Vector2 onScreen = ScreenOf(ball->transform()->position());
        constexpr int steps = 16;
        for (int i = 1; i <= steps; ++i) {
            const Vector2 next = start + Vector2{0, 12} + c.offset * (float(i) / float(steps));
            input->MoveTo(next);
            const Vector2 now = ScreenOf(ball->transform()->position());
            const Vector2 fingerMove = next - finger, ballMove = now - onScreen;
            EXPECT_NEAR(ballMove.x, fingerMove.x, 3) << "step " << i;
            EXPECT_NEAR(ballMove.y, fingerMove.y, 3) << "step " << i;
            finger = next;
            onScreen = now;
        }
        input->Release();
        RunSeconds(0.6);
    }
}

TEST_F(DragFollowTest, TheLiftRaisesTheBallWhileItFollowsTheFingerFromTheStart) {
    BallController* ball = Boxes()[0]->GetBalls().back();
    const float rest = ball->transform()->localPosition().y;
    const float lifted = Boxes()[0]->GetTopBallLocalPos(ball).y;
    const Vector2 start = ScreenOf(ball->transform()->position());
    input->Press(start);
    Vector2 finger = start + Vector2{12, 0};
    input->MoveTo(finger);
    // Not a jump: the ball has not risen yet in the frame the drag starts.
    EXPECT_NEAR(ball->transform()->localPosition().y, rest, 1e-4);
    Vector2 onScreen = ScreenOf(ball->transform()->position());
    float height = rest;
    // Moving sideways at once: across the screen the ball keeps up with the finger, up the screen it
    // only rises, and in about the lift's time it is over the mouth.
    for (int frame = 1; frame <= 8; ++frame) {
        finger += Vector2{15, 0};
        input->MoveTo(finger);
        const Vector2 now = ScreenOf(ball->transform()->position());
        EXPECT_NEAR(now.x - onScreen.x, 15, 1) << "frame " << frame;
        const float y = ball->transform()->localPosition().y;
        EXPECT_GE(y, height) << "frame " << frame;
        EXPECT_GE(now.y, onScreen.y - 1e-3f) << "frame " << frame;
        if (frame == 3) {
            EXPECT_LT(y, lifted - 0.05f);
        }
        height = y;
        onScreen = now;
    }
    EXPECT_NEAR(height, lifted, 1e-4);
    input->Release();
}

}  // namespace
}  // namespace boardtest
