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

// The grip is the press's: from the frame the drag is known, however far the finger went before that and
// however full the ball's tube is, the ball is drawn a constant height over the finger.
TEST_F(DragFollowTest, FromTheFirstFrameTheBallIsHeldAConstantHeightOverTheFinger) {
    // Boxes 0, 1 and 2 holding 1, 2 and 3 balls.
    ASSERT_TRUE(level->MoveBall(0, 4));
    ASSERT_TRUE(level->MoveBall(0, 5));
    ASSERT_TRUE(level->MoveBall(1, 4));
    RunSeconds(0.6);
    ASSERT_EQ(Boxes()[0]->GetBalls().size(), 1u);
    ASSERT_EQ(Boxes()[1]->GetBalls().size(), 2u);
    struct Case {
        const char* what;
        int box;
        Vector2 firstMove;  // in the frame the drag starts
        Vector2 perFrame;   // every later frame
    };
    const Case cases[] = {
        {"slow, from one ball", 0, {0, 12}, {3, 4}},
        {"slow, from two balls", 1, {12, 0}, {-4, 2}},
        {"slow, from a full tube", 2, {0, 12}, {0, 6}},
        {"fast, from one ball", 0, {0, 80}, {30, 35}},
        {"fast, from a full tube", 2, {80, 0}, {-25, 40}},
        {"fast and diagonal, from two balls", 1, {60, 60}, {20, -20}},
    };
    float lift = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxController* box = Boxes()[std::size_t(c.box)];
        BallController* ball = box->GetBalls().back();
        // A ball's drawn width: its slot pitch across the screen.
        const float ballWidth = (ScreenOf(box->transform()->TransformPoint({ball->BallHeight, 0, 0})) -
                                 ScreenOf(box->transform()->position()))
                                    .Magnitude();
        const engine::Transform* sprite = ball->transform()->Find("Sprite");
        ASSERT_NE(sprite, nullptr);
        const Vector2 press = ScreenOf(sprite->position());
        input->Press(press);
        Vector2 finger = press + c.firstMove;
        for (int frame = 0; frame < 12; ++frame) {
            input->MoveTo(finger);
            ASSERT_TRUE(ball->IsDragged());
            // Where the ball is drawn: its picture's centre through the camera.
            const Vector2 drawn = ScreenOf(sprite->position());
            EXPECT_NEAR(drawn.x, finger.x, 3) << "frame " << frame;
            if (lift < 0) lift = drawn.y - finger.y;
            EXPECT_NEAR(drawn.y - finger.y, lift, 3) << "frame " << frame;
            finger += c.perFrame;
        }
        // Half a ball between the finger and the ball's lower edge.
        EXPECT_NEAR(lift, BallController::HELD_ABOVE_FINGER * ballWidth, 3);
        EXPECT_GT(lift, 0.5f * ballWidth);
        // Standing still afterwards it stays there: nothing catches up.
        const Vector2 still = ScreenOf(sprite->position());
        RunSeconds(0.1);
        EXPECT_LT((ScreenOf(sprite->position()) - still).Magnitude(), 0.5f);
        input->MoveTo(press + Vector2{0, -500});
        input->Release();
        RunSeconds(0.6);
    }
}

}  // namespace
}  // namespace boardtest
