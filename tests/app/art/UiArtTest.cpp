#include "app/art/UiArt.h"

#include <gtest/gtest.h>

#include "ArtTestWorld.h"
#include "app/art/Palette.h"

using app::art::ButtonStyle;
using app::art::IconKind;
using app::art::Palette;
using app::art::UiArt;
using arttest::Near;
using arttest::World;
using engine::Color;

namespace {

constexpr int IconSize = 64;

}  // namespace

// Each icon is drawn (opaque pixels in its colour), keeps its corners clear, and its shape is where
// it should be for a few shapes whose geometry is easy to state.
TEST(ArtUi, IconsAreOpaqueWhereTheirShapeIs) {
    World w(IconSize * app::art::IconKindCount, IconSize * 2);
    ASSERT_TRUE(w.ok);
    std::vector<World::Placed> placed;
    for (int k = 0; k < app::art::IconKindCount; ++k) {
        placed.push_back({UiArt::Icon(IconKind(k), IconSize, Color::white()), float(k * IconSize), 0});
        placed.push_back({UiArt::Icon(IconKind(k), IconSize, Palette::Coins), float(k * IconSize), IconSize});
    }
    w.Show(placed);

    for (int k = 0; k < app::art::IconKindCount; ++k) {
        SCOPED_TRACE("icon " + std::to_string(k));
        for (int row = 0; row < 2; ++row) {
            const Color colour = row == 0 ? Color::white() : Palette::Coins;
            const float x0 = float(k * IconSize), y0 = float(row * IconSize);
            int solid = 0;
            for (int y = 0; y < IconSize; y += 2)
                for (int x = 0; x < IconSize; x += 2)
                    solid += Near(w.Pixel(x0 + x, y0 + y), colour, 4.0f / 255) ? 1 : 0;
            EXPECT_GT(solid, (IconSize / 2) * (IconSize / 2) / 12);  // a shape, not a speck
            EXPECT_TRUE(w.Transparent(x0 + 1, y0 + 1));
            EXPECT_TRUE(w.Transparent(x0 + IconSize - 2, y0 + IconSize - 2));
        }
    }
    auto at = [&](IconKind k, float fx, float fy) {
        return w.Pixel(float(int(k) * IconSize) + fx * IconSize, fy * IconSize);
    };
    const Color white = Color::white();
    // The close mark's arms cross in the middle and leave the edge midpoints open.
    EXPECT_TRUE(Near(at(IconKind::Close, 0.5f, 0.5f), white));
    EXPECT_TRUE(Near(at(IconKind::Close, 0.3f, 0.3f), white));
    EXPECT_TRUE(Near(at(IconKind::Close, 0.5f, 0.15f), arttest::Backdrop));
    // A filled star is solid in the middle, an empty one is open there.
    EXPECT_TRUE(Near(at(IconKind::Star, 0.5f, 0.55f), white));
    EXPECT_TRUE(Near(at(IconKind::StarEmpty, 0.5f, 0.55f), arttest::Backdrop));
    // The play triangle points right: solid left of the middle, open near the right edge's corners.
    EXPECT_TRUE(Near(at(IconKind::Play, 0.45f, 0.5f), white));
    EXPECT_TRUE(Near(at(IconKind::Play, 0.8f, 0.25f), arttest::Backdrop));
    // The gear has a hole at its axle and solid metal round it.
    EXPECT_TRUE(Near(at(IconKind::Gear, 0.5f, 0.5f), arttest::Backdrop));
    EXPECT_TRUE(Near(at(IconKind::Gear, 0.5f, 0.25f), white));
    // The coin's face is coin coloured, its embossed star darker.
    const float coinX = float(int(IconKind::Coin) * IconSize);
    EXPECT_TRUE(Near(w.Pixel(coinX + IconSize * 0.5f, IconSize * 1.1f), Palette::Coins));
    EXPECT_TRUE(Near(w.Pixel(coinX + IconSize * 0.5f, IconSize * 1.52f),
                     Palette::Darken(Palette::Coins, 0.3f), 6.0f / 255));
}

TEST(ArtUi, ButtonsAndPanelsShowThePaletteColours) {
    World w;
    ASSERT_TRUE(w.ok);
    const int bw = 300, bh = 120;
    w.Show({{UiArt::Button(ButtonStyle::Primary, bw, bh), 0, 0},
            {UiArt::Button(ButtonStyle::Video, bw, bh), 0, 130},
            {UiArt::Button(ButtonStyle::Secondary, bw, bh), 0, 260},
            {UiArt::Panel(400, 300), 0, 400},
            {UiArt::Background(256), 500, 0}});
    const engine::Rect face = UiArt::ButtonFace(bw, bh);
    const engine::Vector2 mid = face.center();
    EXPECT_TRUE(Near(w.Pixel(mid.x, mid.y), Palette::PrimaryButton));
    EXPECT_TRUE(Near(w.Pixel(mid.x, 130 + mid.y), Palette::VideoButton));
    EXPECT_TRUE(Near(w.Pixel(mid.x, 260 + mid.y), Palette::SecondaryButton));
    // Lighter at the top of the face, the darker edge under it, rounded corners.
    EXPECT_GT(Palette::Luma(w.Pixel(mid.x, face.y + 2)), Palette::Luma(Palette::PrimaryButton));
    EXPECT_TRUE(Near(w.Pixel(mid.x, face.yMax() + 3), Palette::PrimaryButtonShade));
    EXPECT_TRUE(w.Transparent(1, 1));
    EXPECT_EQ(UiArt::ButtonColor(ButtonStyle::Video), Palette::VideoButton);
    EXPECT_EQ(UiArt::ButtonTextColor(ButtonStyle::Primary), Palette::PrimaryButtonText);

    EXPECT_TRUE(Near(w.Pixel(200, 550), Palette::Panel));
    EXPECT_TRUE(w.Transparent(2, 402));  // cut by the 24-pixel radius
    EXPECT_FALSE(w.Transparent(12, 412));
    EXPECT_TRUE(Near(w.Pixel(501, 0), Palette::BackgroundTop, 4.0f / 255));
    EXPECT_TRUE(Near(w.Pixel(501, 255), Palette::BackgroundBottom, 4.0f / 255));

    const auto sliced = UiArt::SlicedPanel();
    ASSERT_TRUE(sliced.texture);
    EXPECT_GE(sliced.border.left, Palette::PanelCornerRadius);
    EXPECT_LT(sliced.border.left * 2, float(sliced.texture->width()));
}
