#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TouchGestures.h"
#include "game/DropColumns.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

// Where the ball is aimed: a point on screen, from the boxes' placement.
enum class Aim {
    TubeMiddle,        // over the middle of the target's tube
    AboveRim,          // 60 px over the target's rim
    HighAbove,         // near the top of the display, over the target
    JustUnderBackRow,  // over the target (front row), 3 px under the back row's bottom
    JustOverBackRow,   // over the target (back row), 3 px over its own bottom
    GapLeftOfMiddle,   // 3 px short of the middle of the gap to the next tube on the right
    BelowBoard,        // under the front row
    OwnTubeSide,       // over its own tube, a quarter tube aside
};

struct DropCase {
    const char* what;
    bool oneBallEach;  // else the level's start: 0 1 2 full, 3 4 5 empty
    int from;
    Aim aim;
    int target;           // whose geometry the aim uses
    int joins;            // the box the ball ends in (its own: it went back)
    float fastStart = 0;  // pixels the finger moves in the drag's first frame
};

// A board of two rows at a phone's sizes: boxes 0 1 2 in the back row (higher on screen), 3 4 5 in front.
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
        LoadLevel(0);
        RunFrames(1);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(level->MoveBall(i, i + 3));
        RunSeconds(0.5);
    }
    BoxController* Box(int i) const { return Boxes()[std::size_t(i)]; }
    BallController* Top(int i) const { return Box(i)->GetBalls().back(); }
    // Pixels of the output as the input takes them (y down).
    Vector2 Pixel(Vector2 screen) const { return {screen.x, float(camera->pixelHeight()) - screen.y}; }

    engine::Rect Footprint(int i) const { return Box(i)->ScreenFootprint(*camera); }
    engine::Rect Column(int i) const {
        std::vector<Zest::DropColumns::Tube> tubes;
        for (BoxController* box : Boxes())
            tubes.push_back({box->ScreenFootprint(*camera), box->transform()->position().z});
        return Zest::DropColumns::Column(tubes, i);
    }
    Vector2 AimPoint(Aim aim, int from, int target) const {
        const engine::Rect f = Footprint(target);
        const float rim = ScreenOf(Box(target)->Pipe()->TransformPoint({0, 1, 0})).y;
        const float x = f.center().x;
        switch (aim) {
            case Aim::TubeMiddle:
                return TubeMiddle(Box(target));
            case Aim::AboveRim:
                return {x, rim + 60};
            case Aim::HighAbove:
                return {x, float(camera->pixelHeight()) - 20};
            case Aim::JustUnderBackRow:
                return {x, Footprint(0).y - 3};
            case Aim::JustOverBackRow:
                return {x, f.y + 3};
            case Aim::GapLeftOfMiddle: {
                const float middle = (f.xMax() + Footprint(target + 1).x) / 2;
                return {middle - 3, TubeMiddle(Box(target)).y};
            }
            case Aim::BelowBoard:
                return {x, Footprint(4).y - 40};
            case Aim::OwnTubeSide:
                return ScreenOf(Box(from)->Pipe()->TransformPoint({0.25f, 0.5f, 0}));
        }
        return {};
    }
    // Presses on the ball and carries it, as a player does, until it is drawn at the point (the finger
    // ends under it); a fast start moves the finger that far up in the drag's first frame.
    void AimBall(BallController* ball, Vector2 point, float fastStart) {
        const engine::Transform* sprite = ball->transform()->Find("Sprite");
        const Vector2 press = ScreenOf(sprite->position());
        input->Press(press);
        // Slow: just past the drag threshold.
        const float first =
            fastStart > 0 ? fastStart : engine::TouchGestures::Get().DragThresholdPixels() + 2;
        Vector2 finger = press + Vector2{0, first};
        input->MoveTo(finger);
        ASSERT_TRUE(ball->IsDragged());
        const Vector2 to = finger + (point - ScreenOf(sprite->position()));
        MoveFinger(finger, to, 10);
        EXPECT_LT(Vector2::Distance(ScreenOf(sprite->position()), point), 1.0f);
    }

    Zest::SoundController* sound = nullptr;
};

// The box a dragged ball joins is the one whose column holds the ball as it is drawn when it is let go.
TEST_P(DropTargetTest, TheBallJoinsTheTubeWhoseColumnHoldsItsDrawnCentre) {
    const DropCase cases[] = {
        {"from a full tube over a front tube", false, 0, Aim::TubeMiddle, 4, 4},
        {"from a tube of one ball over a back tube", true, 3, Aim::TubeMiddle, 1, 1},
        {"from a full tube, over a front rim", false, 1, Aim::AboveRim, 5, 5},
        {"from a tube of one ball, over a back rim", true, 4, Aim::AboveRim, 0, 0},
        {"high over a back tube", true, 3, Aim::HighAbove, 1, 1},
        {"over a front tube just under the back row", true, 2, Aim::JustUnderBackRow, 4, 4},
        {"just into the back row", true, 5, Aim::JustOverBackRow, 1, 1},
        {"in the gap, nearer the left tube", true, 3, Aim::GapLeftOfMiddle, 1, 1},
        {"a fast start from a full tube", false, 2, Aim::TubeMiddle, 3, 3, 80},
        {"a fast start from one ball, over a rim", true, 5, Aim::AboveRim, 1, 1, 80},
        {"under the board: back", true, 1, Aim::BelowBoard, 1, 1},
        {"over its own tube: back", true, 4, Aim::OwnTubeSide, 4, 4},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel(0);
        RunFrames(1);
        if (c.oneBallEach) {
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(level->MoveBall(i, i + 3));
        }
        RunSeconds(0.5);
        BallController* ball = Top(c.from);
        const int id = ball->BallId();
        const std::size_t before = Ids(Box(c.joins)).size();
        const Vector2 point = AimPoint(c.aim, c.from, c.target);
        const int returns = sound->PlayCount("ball_return");
        AimBall(ball, point, c.fastStart);
        EXPECT_EQ(ball->HittingBox(), c.joins == c.from ? nullptr : Box(c.joins));
        input->Release();
        RunSeconds(0.6);
        EXPECT_EQ(ball->BelongToBox(), Box(c.joins));
        EXPECT_EQ(Ids(Box(c.joins)).back(), id);
        if (c.joins == c.from) {
            EXPECT_EQ(Ids(Box(c.joins)).size(), before);
            EXPECT_EQ(sound->PlayCount("ball_return"), returns + 1);
        } else {
            EXPECT_EQ(Ids(Box(c.joins)).size(), before + 1);
        }
    }
}

TEST_P(DropTargetTest, TheColumnsOfARowMeetHalfWayAcrossTheGapsAndTheFrontRowsEndAtTheBackRow) {
    // Boxes 0 1 2 are the back row (higher on screen), 3 4 5 the front row.
    const engine::Rect a = Column(3), b = Column(4), back = Footprint(0);
    ASSERT_GT(back.y, Footprint(3).yMax());
    EXPECT_NEAR(a.xMax(), b.x, 0.01f);
    EXPECT_NEAR(a.xMax(), (Footprint(3).xMax() + Footprint(4).x) / 2, 0.01f);
    // The end tubes reach out as far as they reach in.
    EXPECT_NEAR(Footprint(3).x - a.x, a.xMax() - Footprint(3).xMax(), 0.01f);
    EXPECT_NEAR(a.y, Footprint(3).y, 0.01f);
    EXPECT_NEAR(a.y + a.height, back.y, 0.01f);
    EXPECT_TRUE(std::isinf(Column(0).height));
    EXPECT_NEAR(Column(0).y, back.y, 0.01f);
}

TEST_P(DropTargetTest, AFullTubeSendsTheBallBackWithAShakeAndTheRefusalSound) {
    // Boxes 0 to 2 are full at the start.
    LoadLevel(0);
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
