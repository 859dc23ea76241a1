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
        // Past the drag threshold: the drag starts and the ball is lifted.
        Vector2 finger = start + Vector2{0, 12};
        input->MoveTo(finger);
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

}  // namespace
}  // namespace boardtest
