#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "support/PixelMatch.h"
#include "support/Png.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/art/BallArt.h"
#include "app/art/Palette.h"
#include "app/art/TubeArt.h"
#include "engine/render/Renderer.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

using app::art::Palette;
using engine::Color;
using testsupport::Png;

::testing::AssertionResult Near(Color got, Color want, float tolerance = 4.0f / 255) {
    return testsupport::ColorNear(got, want, tolerance);
}

float Luma(Color c) {
    return Palette::Luma(c);
}

class BoardScreenshotTest : public BoardWorld {
protected:
    // The image pixel of a world point: screen points have y up, image rows go down.
    void PixelOf(Vector3 world, int& x, int& row) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        x = int(std::floor(s.x));
        row = int(std::floor(float(camera->pixelHeight()) - s.y));
    }
    // The brightest pixel within two pixels to either side: the glass wall is only two pixels wide.
    float BrightestNear(const Png& png, Vector3 world) const {
        int x = 0, row = 0;
        PixelOf(world, x, row);
        float best = 0;
        for (int dx = -2; dx <= 2; ++dx) best = std::max(best, Luma(png.At(x + dx, row)));
        return best;
    }
    Color At(const Png& png, Vector3 world) const {
        int x = 0, row = 0;
        PixelOf(world, x, row);
        EXPECT_TRUE(x >= 0 && x < png.width() && row >= 0 && row < png.height()) << "off the picture";
        return png.At(x, row);
    }
};

TEST_F(BoardScreenshotTest, LevelZeroShowsEveryTubeAndBallWhereTheGeometryPutsThem) {
    Render(540, 1170);
    WriteLevel(0, R"({"EmptyBoxes":2,"Boxes":[[0,1,0],[1,3,1]]})");
    Build();
    engine->GetService<engine::Renderer>().clearColor = Color::black();
    Start();
    RunSeconds(0.5);
    const std::string file = (folder / "level0.png").string();
    ASSERT_TRUE(engine->GetService<engine::Renderer>().SaveScreenshot(file));
    Png png(file);
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(png.width(), 540);
    ASSERT_EQ(png.height(), 1170);

    int balls = 0;
    for (BoxController* box : Boxes()) {
        engine::Transform* t = box->transform();
        const float middle = app::art::TubeArt::BottomHeight + box->Pipe()->localScale().y / 2;
        // The glass wall shows bright against the dark backdrop, the gap beside the tube does not.
        const float wall = app::art::TubeArt::Width / 2 - app::art::TubeArt::Wall / 2;
        EXPECT_GT(BrightestNear(png, t->TransformPoint({-wall, middle, 0})), 0.5f);
        EXPECT_GT(BrightestNear(png, t->TransformPoint({wall, middle, 0})), 0.5f);
        EXPECT_LT(Luma(At(png, t->TransformPoint({-0.65f, middle, 0}))), 0.05f);

        // Each ball shows its own colour at its sample point, which sits in the ball's slot.
        for (BallController* ball : box->GetBalls()) {
            engine::Transform* sprite = ball->transform()->Find("Sprite");
            ASSERT_NE(sprite, nullptr);
            const Vector3 sample{app::art::BallArt::ColorSamplePoint.x - 0.5f,
                                 0.5f - app::art::BallArt::ColorSamplePoint.y, 0};
            EXPECT_TRUE(
                Near(At(png, sprite->TransformPoint(sample)), Palette::Classic[std::size_t(ball->BallId())]))
                << "ball " << ball->BallId() << " in slot " << box->GetBallIndex(ball);
            ++balls;
        }
    }
    EXPECT_EQ(balls, 6);

    // Above the top ball of a full box there is only the rim and the backdrop.
    BoxController* full = Boxes()[0];
    const Vector3 aboveTop = full->transform()->TransformPoint({0, 0.5f + 0.85f * 3 + 0.6f, 0});
    EXPECT_LT(Luma(At(png, aboveTop)), 0.05f);
}

TEST_F(BoardScreenshotTest, ALiftedBallShowsItsOwnColourInFrontOfAWarmHalo) {
    Render(540, 1170);
    WriteLevel(0, R"({"EmptyBoxes":1,"Boxes":[[0,1,0],[1,3,1]]})");
    Build();
    engine->GetService<engine::Renderer>().clearColor = Color::black();
    Start();
    BoxController* box = Boxes()[1];
    BallController* ball = box->GetBalls().back();
    input->Tap(ScreenOf(box->transform()->TransformPoint({0, 0.3f, 0})));
    RunSeconds(0.3);
    ASSERT_TRUE(ball->IsLifted());
    const std::string file = (folder / "lifted.png").string();
    ASSERT_TRUE(engine->GetService<engine::Renderer>().SaveScreenshot(file));
    Png png(file);
    ASSERT_TRUE(png.ok());

    engine::Transform* sprite = ball->transform()->Find("Sprite");
    ASSERT_NE(sprite, nullptr);
    const Vector3 sample{app::art::BallArt::ColorSamplePoint.x - 0.5f,
                         0.5f - app::art::BallArt::ColorSamplePoint.y, 0};
    EXPECT_TRUE(Near(At(png, sprite->TransformPoint(sample)), Palette::Classic[1]));
    // Just outside the ball, above it (clear of the tube), the halo lights the black backdrop warmly.
    const Vector3 above = sprite->TransformPoint({0, 0.62f, 0});
    const Color halo = At(png, above);
    EXPECT_GT(Luma(halo), 0.2f);
    EXPECT_GT(halo.r, halo.b);
    // Put back, the halo is gone.
    input->Tap(ScreenOf(box->transform()->TransformPoint({0, 0.3f, 0})));
    RunSeconds(0.3);
    ASSERT_FALSE(ball->IsLifted());
    ASSERT_TRUE(engine->GetService<engine::Renderer>().SaveScreenshot(file));
    Png after(file);
    ASSERT_TRUE(after.ok());
    EXPECT_LT(Luma(At(after, above)), 0.1f);
}

}  // namespace
}  // namespace boardtest
