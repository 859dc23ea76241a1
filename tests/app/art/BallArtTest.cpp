#include "app/art/BallArt.h"

#include <gtest/gtest.h>

#include "ArtTestWorld.h"
#include "app/art/BallSkins.h"
#include "app/art/Palette.h"

using app::art::BallArt;
using app::art::BallLook;
using app::art::BallShape;
using app::art::BallSkins;
using arttest::Near;
using arttest::World;
using engine::Color;

namespace {

constexpr int Size = 96;

}  // namespace

// All 144 shipped balls in one frame, a row per skin: each shows its own colour at the sample point,
// is drawn (its middle is not transparent) and leaves the texture's corners clear.
TEST(ArtBalls, EveryShippedLookShowsItsColourAtTheSamplePointAndClearCorners) {
    World w(Size * BallSkins::BallsPerSkin, Size * BallSkins::SkinCount);
    ASSERT_TRUE(w.ok);
    std::vector<World::Placed> placed;
    for (int skin = 0; skin < BallSkins::SkinCount; ++skin)
        for (int id = 0; id < BallSkins::BallsPerSkin; ++id) {
            auto texture = BallArt::Draw(BallSkins::Describe(skin, id).Look, Size);
            ASSERT_TRUE(texture);
            ASSERT_EQ(texture->width(), Size);
            placed.push_back({texture, float(id * Size), float(skin * Size)});
        }
    w.Show(placed);

    const float inset = 2;
    for (int skin = 0; skin < BallSkins::SkinCount; ++skin) {
        for (int id = 0; id < BallSkins::BallsPerSkin; ++id) {
            const BallLook look = BallSkins::Describe(skin, id).Look;
            const float x0 = float(id * Size), y0 = float(skin * Size);
            SCOPED_TRACE(look.Key());
            EXPECT_TRUE(Near(
                w.Pixel(x0 + BallArt::ColorSamplePoint.x * Size, y0 + BallArt::ColorSamplePoint.y * Size),
                look.color, 4.0f / 255));
            EXPECT_FALSE(w.Transparent(x0 + Size / 2.0f, y0 + Size / 2.0f));
            EXPECT_TRUE(w.Transparent(x0 + inset, y0 + inset));
            EXPECT_TRUE(w.Transparent(x0 + Size - inset, y0 + inset));
            EXPECT_TRUE(w.Transparent(x0 + inset, y0 + Size - inset));
            EXPECT_TRUE(w.Transparent(x0 + Size - inset, y0 + Size - inset));
        }
    }
}

// Glossy: lighter towards the upper-left highlight, darker at the lower-right rim, smooth (not
// aliased) at the outline.
TEST(ArtBalls, ClassicBallIsShadedAndAntialiased) {
    World w;
    ASSERT_TRUE(w.ok);
    const BallLook look = BallSkins::Describe(0, 1).Look;  // blue
    w.Show({{BallArt::Draw(look, Size), 0, 0}});
    auto luma = [](Color c) { return app::art::Palette::Luma(c); };
    const Color highlight = w.Pixel(Size * 0.36f, Size * 0.28f);
    const Color rim = w.Pixel(Size * 0.3f, Size * 0.86f);  // lower rim, clear of the bounce light
    EXPECT_GT(luma(highlight), luma(look.color) + 0.2f);
    EXPECT_LT(luma(rim), luma(look.color) - 0.03f);
    // Along the row through the middle, the outline blends into the backdrop over a partly covered
    // pixel instead of jumping from backdrop to ball.
    auto distance = [](Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    };
    const float full = distance(w.Pixel(10, Size / 2.0f), arttest::Backdrop);
    bool blended = false;
    for (int x = 0; x < 10; ++x) {
        float d = distance(w.Pixel(float(x), Size / 2.0f), arttest::Backdrop);
        blended = blended || (d > 0.15f * full && d < 0.85f * full);
    }
    EXPECT_TRUE(blended);
}

// The marks for colour-blind players are drawn in the accent colour over the ball: a filled circle
// covers the middle, a ring leaves it open, a numeral puts its strokes in the middle box.
TEST(ArtBalls, MarksAreDrawnInTheAccentColour) {
    World w;
    ASSERT_TRUE(w.ok);
    const BallLook circle = BallSkins::Describe(10, int(BallShape::Circle)).Look;
    const BallLook ring = BallSkins::Describe(10, int(BallShape::Ring)).Look;
    const BallLook seven = BallSkins::Describe(11, 6).Look;
    ASSERT_EQ(seven.numeral, 7);
    w.Show({{BallArt::Draw(circle, Size), 0, 0},
            {BallArt::Draw(ring, Size), Size, 0},
            {BallArt::Draw(seven, Size), 0, Size}});
    EXPECT_TRUE(Near(w.Pixel(Size * 0.5f, Size * 0.5f), circle.accent, 6.0f / 255));
    EXPECT_TRUE(Near(w.Pixel(Size * 1.5f, Size * 0.5f), ring.color, 6.0f / 255));
    EXPECT_TRUE(Near(w.Pixel(Size * 1.5f + Size * 0.16f, Size * 0.5f), ring.accent, 6.0f / 255));
    int accent = 0, total = 0;
    for (int y = int(Size * 1.35f); y < int(Size * 1.65f); ++y)
        for (int x = int(Size * 0.35f); x < int(Size * 0.65f); ++x, ++total)
            accent += Near(w.Pixel(float(x), float(y)), seven.accent, 10.0f / 255) ? 1 : 0;
    EXPECT_GT(accent, total / 8);
    EXPECT_LT(accent, total * 3 / 4);
}

TEST(ArtBalls, TexturesAreDrawnOncePerLookAndSize) {
    World w;
    ASSERT_TRUE(w.ok);
    const BallLook a = BallSkins::Describe(3, 0).Look, b = BallSkins::Describe(3, 1).Look;
    auto first = BallArt::Draw(a, 64);
    EXPECT_EQ(BallArt::Draw(a, 64), first);
    EXPECT_NE(BallArt::Draw(a, 128), first);
    EXPECT_NE(BallArt::Draw(b, 64), first);
    EXPECT_EQ(BallArt::Draw(a, 128)->width(), 128);
}
