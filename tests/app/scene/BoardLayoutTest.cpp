#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/art/TubeArt.h"
#include "app/scene/GameScreensBuilder.h"
#include "app/scene/GridRelayout.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "screens/GameScene.h"
#include "screens/StartScene.h"
#include "screens/TutorialController.h"
#include "support/LayoutCheck.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

using engine::Rect;
using testsupport::Inside;
using testsupport::Overlap;

// A board of `filled` boxes of `capacity` balls and `empty` empty ones, and whether the extra tube joins.
struct BoardCase {
    const char* what;
    int filled, empty, capacity;
    bool extraTube;
    int columns;  // of the wider (first) row
};
const BoardCase Boards[] = {
    {"two by two, three high", 2, 2, 3, false, 2},
    {"five and four, four high", 7, 2, 4, false, 5},
    {"five a row, four high", 8, 2, 4, false, 5},
    {"seven a row, four high", 12, 2, 4, false, 7},
    {"eight and seven, five high, with the extra tube", 12, 2, 5, true, 8},
};

std::string LevelJson(const BoardCase& c) {
    std::string boxes;
    for (int i = 0; i < c.filled; ++i) {
        boxes += i ? ",[" : "[";
        for (int j = 0; j < c.capacity; ++j) boxes += (j ? "," : "") + std::to_string((i + j) % 12);
        boxes += "]";
    }
    return "{\"EmptyBoxes\":" + std::to_string(c.empty) + ",\"Boxes\":[" + boxes + "]}";
}

// The board with the real display around it, looked at through the game camera.
class BoardLayoutTest : public BoardWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < std::size(Boards); ++i) WriteLevel(int(i), LevelJson(Boards[i]));
        Render(GetParam().width, GetParam().height);
        Build();
        screens = app::scene::BuildGameScreens(game, scene.winParticle);
        Start();
    }

    // Output pixels, y down from the top edge, as the interface's rectangles count them.
    Rect Pixels(Rect screen) const {
        return {screen.x, float(camera->pixelHeight()) - screen.yMax(), screen.width, screen.height};
    }
    Rect Footprint(const BoxController* box) const { return Pixels(box->ScreenFootprint(*camera)); }
    // The tube on screen: rim wide, from its bottom to its rim.
    Rect Tube(const BoxController* box) const {
        const float half = app::art::TubeArt::RimWidth / 2;
        const engine::Transform* t = box->transform();
        const Vector2 low = ScreenOf(t->TransformPoint({-half, 0, 0}));
        const float top = t->InverseTransformPoint(box->Pipe()->TransformPoint({0, 1, 0})).y;
        const Vector2 high = ScreenOf(t->TransformPoint({half, top, 0}));
        return Pixels({low.x, low.y, high.x - low.x, high.y - low.y});
    }

    // Every part of the display, the start overlay and the tutorial that can show during a level, shown
    // or not: the board must leave room for each. The hand and the flying key move over the board by
    // design; full-screen containers hold the rest.
    std::vector<engine::Graphic*> DisplayParts() const {
        std::vector<engine::Graphic*> parts;
        const float width = float(camera->pixelWidth()), height = float(camera->pixelHeight());
        for (engine::Component* root : std::initializer_list<engine::Component*>{
                 screens.gameScene, screens.startScene, screens.tutorial})
            for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>(true)) {
                const std::string name = g->gameObject()->name();
                if (name == "imgHand" || name == "chestTreasureKey") continue;
                const Rect r = testsupport::PixelRectOf(g);
                if (r.width >= width * 0.99f && r.height >= height * 0.5f) continue;
                parts.push_back(g);
            }
        return parts;
    }

    void LoadBoard(std::size_t i) {
        LoadLevel(int(i));
        // The board before goes at the end of the frame; the grid then has the new one alone.
        RunFrames(2);
        if (Boards[i].extraTube) {
            ASSERT_TRUE(level->AddExtraTube());
            RunFrames(1);
        }
        const std::size_t count =
            std::size_t(Boards[i].filled + Boards[i].empty + (Boards[i].extraTube ? 1 : 0));
        ASSERT_EQ(Boxes().size(), count);
    }

    // Checks the board now on screen; gives its tubes' width on screen.
    float CheckBoard(const BoardCase& c) {
        const float width = float(camera->pixelWidth()), height = float(camera->pixelHeight());
        const std::vector<BoxController*> boxes = Boxes();
        const Rect screen{0, 0, width, height};
        const float bannerHeight =
            app::scene::BoardLayout::BannerHeight * width / app::scene::BoardLayout::ReferenceWidth;
        const Rect banner{0, height - bannerHeight, width, bannerHeight};
        const std::vector<engine::Graphic*> parts = DisplayParts();
        EXPECT_GT(parts.size(), 10u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE("box " + std::to_string(i));
            const Rect foot = Footprint(boxes[i]);
            EXPECT_TRUE(Inside(foot, screen));
            EXPECT_FALSE(Overlap(foot, banner));
            for (engine::Graphic* part : parts)
                EXPECT_FALSE(Overlap(foot, testsupport::PixelRectOf(part))) << part->gameObject()->name();
            // A release or a tap anywhere on a tube means that tube alone.
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(Overlap(foot, Footprint(boxes[j])));
            EXPECT_EQ(level->BoxAtScreenPoint(TubeMiddle(boxes[i]), *camera), int(i));
        }

        // The rows: the first one behind, the second centred under it, and both in the middle.
        const std::size_t columns = std::size_t(c.columns);
        const auto middleOf = [&](std::size_t first, std::size_t last) {
            return (Tube(boxes[first]).center().x + Tube(boxes[last]).center().x) / 2;
        };
        EXPECT_NEAR(middleOf(0, columns - 1), width / 2, 1);
        EXPECT_NEAR(middleOf(columns, boxes.size() - 1), width / 2, 1);
        EXPECT_LT(Tube(boxes[0]).yMax(), Tube(boxes[columns]).y);
        for (std::size_t i = 1; i < boxes.size(); ++i)
            if (i != columns) {
                EXPECT_LT(Tube(boxes[i - 1]).xMax(), Tube(boxes[i]).x) << "box " << i;
            }

        // The widest row spans most of the width, with a margin at either side.
        const float left = Tube(boxes[0]).x, right = Tube(boxes[columns - 1]).xMax();
        EXPECT_GE(left, width * 0.02f);
        EXPECT_LE(right, width * 0.98f);
        if (c.columns >= 7) {
            EXPECT_GE(right - left, width * 0.8f);
        }
        return Tube(boxes[0]).width;
    }

    app::scene::GameScreens screens;
};

TEST_P(BoardLayoutTest, EveryBoardFillsTheWidthItCanClearOfTheDisplayAndTheBanner) {
    std::vector<float> tubeWidths;
    for (std::size_t i = 0; i < std::size(Boards); ++i) {
        SCOPED_TRACE(Boards[i].what);
        LoadBoard(i);
        tubeWidths.push_back(CheckBoard(Boards[i]));
    }
    // Fewer boxes a row, larger tubes: a small board does not sit in the middle of an empty screen.
    for (std::size_t i = 1; i < tubeWidths.size(); ++i) EXPECT_GE(tubeWidths[i - 1], tubeWidths[i] - 0.5f);
    EXPECT_GT(tubeWidths.front(), tubeWidths.back() * 1.3f);
}

TEST_P(BoardLayoutTest, TheBoardFitsTheScreenAgainAfterItChanges) {
    const BoardCase& c = Boards[4];
    LoadBoard(4);
    const float before = CheckBoard(c);
    // Another phone's shape, then the first one again.
    auto& renderer = engine->GetService<engine::Renderer>();
    const ScreenSize other = GetParam().width == 360 ? ScreenSize{540, 1170} : ScreenSize{360, 640};
    renderer.Resize(other.width, other.height);
    RunFrames(1);
    ASSERT_EQ(camera->pixelWidth(), other.width);
    {
        SCOPED_TRACE("changed");
        CheckBoard(c);
    }
    // A landscape window has no room for the display's strips: the board still fits on it, over the
    // banner's strip, its tubes apart.
    renderer.Resize(1280, 720);
    RunFrames(1);
    for (BoxController* box : Boxes()) {
        const Rect foot = Footprint(box);
        const float banner =
            app::scene::BoardLayout::BannerHeight * 1280 / app::scene::BoardLayout::ReferenceWidth;
        EXPECT_TRUE(Inside(foot, {0, 0, 1280, 720 - banner}));
        for (BoxController* other : Boxes())
            if (other != box) {
                EXPECT_FALSE(Overlap(foot, Footprint(other)));
            }
    }
    renderer.Resize(GetParam().width, GetParam().height);
    RunFrames(1);
    EXPECT_NEAR(CheckBoard(c), before, 0.5f);
    EXPECT_NEAR(scene.gridRelayout->Scale(), Boxes()[0]->transform()->localScale().x, 1e-5);

    // The drag still lands where it is let go.
    BallController* ball = Boxes()[0]->GetBalls().back();
    PickAndMove(ball, TubeMiddle(Boxes()[14]) - ScreenOf(ball->transform()->position()));
    input->Release();
    RunSeconds(0.5);
    EXPECT_EQ(ball->BelongToBox(), Boxes()[14]);
}

TEST_P(BoardLayoutTest, OnAScaledBoardADropPassesOverTheMouthAndTheFootprintCoversTheTube) {
    LoadBoard(0);
    const float scale = Boxes()[0]->transform()->localScale().x;
    ASSERT_GT(scale, 1.1f);
    BoxController* to = Boxes()[2];
    const Rect tube = Tube(to), foot = Footprint(to);
    EXPECT_TRUE(Inside(tube, foot));
    EXPECT_GT(foot.width, tube.width);
    // Held over its own box's mouth, then carried there and let go: first over the new box's mouth.
    BallController* ball = Boxes()[0]->GetBalls().back();
    PickAndMove(ball, TubeMiddle(to) - ScreenOf(ball->transform()->position()));
    input->Release();
    RunSeconds(BoxController::OVER_MOUTH_TIME);
    EXPECT_NEAR(ball->transform()->position().y, to->dropBallFrom->position().y, 0.05f * scale);
    RunSeconds(0.5);
    EXPECT_EQ(ball->BelongToBox(), to);
    EXPECT_NEAR(ball->transform()->localPosition().y, 0.5f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardLayoutTest,
                         ::testing::Values(ScreenSize{540, 1170}, ScreenSize{1080, 2340},
                                           ScreenSize{360, 640}),
                         ScreenSizeName);

}  // namespace
}  // namespace boardtest
