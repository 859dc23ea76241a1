#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/art/TubeArt.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

// The fullest board, fourteen tubes of five with the extra tube, fits a tall phone's screen.
class BoardFitTest : public BoardWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        std::string boxes;
        for (int i = 0; i < 12; ++i) {
            const std::string a = std::to_string(i), b = std::to_string((i + 1) % 12);
            boxes += std::string(i ? "," : "") + "[" + a + "," + b + "," + a + "," + b + "," + a + "]";
        }
        WriteLevel(0, R"({"EmptyBoxes":2,"Boxes":[)" + boxes + "]}");
        Render(GetParam().width, GetParam().height);
        Build();
        Start();
    }
    // The tube on screen: rim wide, from its bottom to its rim.
    engine::Rect TubeOnScreen(const BoxController* box) const {
        const float half = app::art::TubeArt::RimWidth / 2;
        const Vector2 low = ScreenOf(box->transform()->TransformPoint({-half, 0, 0}));
        const Vector2 high = ScreenOf(box->Pipe()->TransformPoint({0, 1, 0}) + Vector3{half, 0, 0});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

TEST_P(BoardFitTest, FifteenTubesFitOnTheScreenClearOfOneAnother) {
    ASSERT_EQ(Boxes().size(), 14u);
    ASSERT_TRUE(level->AddExtraTube());
    RunFrames(2);
    const std::vector<BoxController*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 15u);
    const float width = float(GetParam().width), height = float(GetParam().height);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        const engine::Rect tube = TubeOnScreen(boxes[i]);
        EXPECT_GE(tube.x, 0);
        EXPECT_LE(tube.xMax(), width);
        EXPECT_GE(tube.y, 0);
        EXPECT_LE(tube.yMax(), height);
        // Eight in the row behind, seven in front; neighbours' rims do not touch.
        EXPECT_EQ(boxes[i]->transform()->position().z, boxes[i < 8 ? 0 : 8]->transform()->position().z);
        if (i != 0 && i != 8) {
            EXPECT_GT(tube.x, TubeOnScreen(boxes[i - 1]).xMax());
        }
        // Each footprint is its own box's, where the tube's middle is.
        const Vector2 middle = TubeMiddle(boxes[i]);
        EXPECT_EQ(level->BoxAtScreenPoint(middle, *camera), int(i));
        EXPECT_TRUE(middle.x > 0 && middle.x < width);
    }
    EXPECT_GT(TubeOnScreen(boxes[0]).y, TubeOnScreen(boxes[8]).yMax());

    // The extra tube takes a ball dragged to it.
    BallController* ball = boxes[0]->GetBalls().back();
    PickAndMove(ball, TubeMiddle(boxes[14]) - ScreenOf(ball->transform()->position()));
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(ball->BelongToBox(), boxes[14]);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardFitTest,
                         ::testing::Values(ScreenSize{540, 1170}, ScreenSize{1080, 2340}), ScreenSizeName);

}  // namespace
}  // namespace boardtest
