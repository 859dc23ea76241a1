// The game's picture inside a wider output: a centred column the passes, cameras and pointers see as
// their whole output, the sides painted by the surround passes.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestWorld.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"

using namespace engine;
using rendertest::kBlue;
using rendertest::kRed;
using rendertest::Near;
using rendertest::World;

namespace {

// The picture filled red, the surround blue.
void PaintBoth(Renderer& r) {
    r.AddPass(RenderOrder::World, [](Renderer& r) {
        r.FillRect({0, 0, float(r.pixelWidth()), float(r.pixelHeight())}, kRed);
    });
    r.AddPass(RenderOrder::Surround, [](Renderer& r) {
        r.FillRect({0, 0, float(r.outputWidth()), float(r.outputHeight())}, kBlue);
    });
}

TEST(GameArea, AnOutputWiderThanTheShapeShowsTheGameInACentredColumn) {
    struct Case {
        const char* what;
        int width, height;
        float widest;
        Rect area;
    } cases[] = {
        {"landscape: a column of the full height", 200, 100, 0.5f, {75, 0, 50, 100}},
        {"portrait: the whole output", 100, 200, 0.5f, {0, 0, 100, 200}},
        {"exactly the shape: the whole output", 50, 100, 0.5f, {0, 0, 50, 100}},
        {"no shape: the whole output", 200, 100, 0, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w(c.width, c.height);
        w.renderer.SetGameAreaShape(c.widest, c.widest);
        PaintBoth(w.renderer);
        Camera* cam = w.AddCamera({0, 0, -10});
        w.engine.Frame();

        const Rect area = w.renderer.gameArea();
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
        EXPECT_EQ(w.renderer.pixelWidth(), int(c.area.width));
        EXPECT_EQ(w.renderer.outputWidth(), c.width);
        EXPECT_EQ(cam->pixelWidth(), int(c.area.width));
        // The picture at both ends of the column, the sides (when there are any) beside it.
        const int y = c.height / 2;
        EXPECT_TRUE(Near(w.renderer.ReadPixel(int(area.x), y), kRed));
        EXPECT_TRUE(Near(w.renderer.ReadPixel(int(area.xMax()) - 1, y), kRed));
        if (area.x > 0) {
            EXPECT_TRUE(Near(w.renderer.ReadPixel(int(area.x) - 1, y), kBlue));
            EXPECT_TRUE(Near(w.renderer.ReadPixel(int(area.xMax()), y), kBlue));
            EXPECT_TRUE(Near(w.renderer.ReadPixel(0, 0), kBlue));
        }
    }
}

TEST(GameArea, ResizingFollowsTheShapeBothWays) {
    World w(100, 200);
    w.renderer.SetGameAreaShape(0.5f, 0.5f);
    PaintBoth(w.renderer);
    struct Step {
        int width, height;
        Rect area;
    } steps[] = {{300, 100, {125, 0, 50, 100}}, {100, 200, {0, 0, 100, 200}}, {400, 200, {150, 0, 100, 200}}};
    for (const Step& s : steps) {
        w.renderer.Resize(s.width, s.height);
        w.engine.Frame();
        EXPECT_EQ(w.renderer.gameArea().x, s.area.x) << s.width << "x" << s.height;
        EXPECT_EQ(w.renderer.pixelWidth(), int(s.area.width)) << s.width << "x" << s.height;
        EXPECT_EQ(w.renderer.pixelHeight(), int(s.area.height)) << s.width << "x" << s.height;
        EXPECT_TRUE(Near(w.renderer.ReadPixel(s.width / 2, s.height / 2), kRed));
        EXPECT_TRUE(Near(w.renderer.ReadPixel(0, s.height / 2), s.area.x > 0 ? kBlue : kRed));
    }
}

TEST(GameArea, PointersBesideTheColumnHitNothingAndInsideItMapToIt) {
    World w(200, 100);
    w.renderer.SetGameAreaShape(0.5f, 0.5f);  // the column is x 75..125 of the output
    auto& input = Engine::Current().GetService<Input>();
    std::vector<PointerEvent> seen;
    input.AddPointerConsumer(0, [&](const PointerEvent& e) {
        seen.push_back(e);
        return true;
    });
    InputDriver driver;

    struct Case {
        const char* what;
        Vector2 output;  // where the finger is on the output (pixels, y down)
        bool hit;
        Vector2 game;  // what the game sees
    } cases[] = {
        {"the column's left edge", {75, 10}, true, {0, 10}},
        {"inside", {110, 60}, true, {35, 60}},
        {"the left side", {20, 50}, false, {}},
        {"the right side", {180, 50}, false, {}},
        {"just right of the column", {125, 50}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        input.QueuePointer({PointerPhase::Down, c.output, 0});
        input.QueuePointer({PointerPhase::Up, c.output, 0});
        w.engine.Frame();
        ASSERT_EQ(seen.size(), c.hit ? 2u : 0u);
        if (c.hit) {
            EXPECT_EQ(seen[0].position.x, c.game.x);
            EXPECT_EQ(seen[0].position.y, c.game.y);
        }
    }

    // The driver's screen points are the column's; one beside it lands on a side.
    seen.clear();
    driver.Tap({10, 90});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].position.x, 10);
    EXPECT_EQ(seen[0].position.y, 10);
    seen.clear();
    driver.Tap({-10, 50});
    EXPECT_TRUE(seen.empty());

    // Pressed inside, a pointer is followed out to a side and released there (a drag that leaves).
    seen.clear();
    driver.Press({25, 50});
    driver.MoveTo({-40, 50});
    driver.Release();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].phase, PointerPhase::Move);
    EXPECT_EQ(seen[1].position.x, -40);
    EXPECT_EQ(seen[2].phase, PointerPhase::Up);
    // Pressed beside it, moved in and released inside: nothing at all.
    seen.clear();
    driver.Press({-40, 50});
    driver.MoveTo({25, 50});
    driver.Release();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
