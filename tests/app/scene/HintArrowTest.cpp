#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

// Screen rectangles, y up.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A board of two rows of three tubes of four at a phone's sizes, hinted move after move until it is solved.
class HintArrowTest : public BoardWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        // Tall tubes, where the room between the rows is tightest.
        WriteLevel(0, R"({"EmptyBoxes":3,"Boxes":[[0,1,2,0],[1,2,0,1],[2,0,1,2]]})");
        Render(GetParam().width, GetParam().height);
        Build();
        Start();
    }
    // Where a sprite is drawn this frame, on screen.
    engine::Rect Drawn(const engine::SpriteRenderer* r) const {
        const Vector2 size = r->drawSize(), pivot = r->sprite.pivot;
        std::vector<float> xs, ys;
        for (float fx : {0.f, 1.f})
            for (float fy : {0.f, 1.f}) {
                const Vector2 s = ScreenOf(
                    r->transform()->TransformPoint({(fx - pivot.x) * size.x, (fy - pivot.y) * size.y, 0}));
                xs.push_back(s.x);
                ys.push_back(s.y);
            }
        const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
        const auto [bottom, top] = std::minmax_element(ys.begin(), ys.end());
        return {*left, *bottom, *right - *left, *top - *bottom};
    }
    // The tube's glass as drawn (bottom, body, highlight, rim), not its balls.
    std::vector<engine::Rect> TubeParts(const BoxController* box) const {
        std::vector<engine::Rect> parts;
        for (auto* r : box->GetComponentsInChildren<engine::SpriteRenderer>())
            if (!r->GetComponentInParent<BallController>() && r->gameObject()->name() != "HintArrow")
                parts.push_back(Drawn(r));
        return parts;
    }
};

TEST_P(HintArrowTest, TheArrowStaysOverItsTargetClearOfEveryOtherTubeAndInsideTheDisplay) {
    std::vector<float> rowsPointedAt;  // the targets' bottoms on screen
    for (int move = 0; move < 60 && !level->IsWon(); ++move) {
        level->ShowHint();
        ASSERT_NE(level->HintBox(), nullptr) << "move " << move;
        BoxController* target = level->HintBox();
        const std::optional<Zest::BallMove> next = level->NextMove();
        ASSERT_TRUE(next.has_value());
        const engine::SpriteRenderer* mark = nullptr;
        for (auto* r : target->GetComponentsInChildren<engine::SpriteRenderer>())
            if (r->gameObject()->name() == "HintArrow") mark = r;
        ASSERT_NE(mark, nullptr) << "move " << move;
        const engine::Rect display{0, 0, float(GetParam().width), float(GetParam().height)};
        // Every phase of its bob.
        for (int frame = 0; frame < 40; ++frame) {
            const engine::Rect a = Drawn(mark);
            const std::string where = "move " + std::to_string(move) + ", frame " + std::to_string(frame);
            EXPECT_GE(a.x, display.x) << where;
            EXPECT_GE(a.y, display.y) << where;
            EXPECT_LE(a.x + a.width, display.width) << where;
            EXPECT_LE(a.y + a.height, display.height) << where;
            // Over the target's mouth, a little wider than half the tube.
            const engine::Rect footprint = target->ScreenFootprint(*camera);
            EXPECT_NEAR(a.center().x, footprint.center().x, 1.5f) << where;
            const std::vector<BoxController*> boxes = Boxes();
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (boxes[i] == target) continue;
                for (const engine::Rect& part : TubeParts(boxes[i]))
                    EXPECT_FALSE(Overlap(a, part)) << where << ": the arrow is over box " << i;
            }
            RunFrames(1);
        }
        rowsPointedAt.push_back(target->ScreenFootprint(*camera).y);
        ASSERT_TRUE(level->MoveBall(next->from, next->to));
        RunSeconds(1);
    }
    // The lower row, whose arrows have the row above over them, was pointed at.
    ASSERT_FALSE(rowsPointedAt.empty());
    float lowest = rowsPointedAt.front();
    for (BoxController* box : Boxes()) lowest = std::min(lowest, box->ScreenFootprint(*camera).y);
    EXPECT_NEAR(*std::min_element(rowsPointedAt.begin(), rowsPointedAt.end()), lowest, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HintArrowTest,
                         ::testing::Values(ScreenSize{540, 1170}, ScreenSize{1080, 2340}), ScreenSizeName);

}  // namespace
}  // namespace boardtest
