#include "app/art/Palette.h"

#include <gtest/gtest.h>

#include "ArtTestWorld.h"

using app::art::Palette;
using engine::Color;

namespace {

void ExpectSame(Color actual, Color expected, const char* role) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << role;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << role;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << role;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << role;
}

}  // namespace

// The design's colour table, value by value.
TEST(ArtPalette, MatchesTheDesignTable) {
    ExpectSame(Palette::BackgroundTop, Color(0x1B / 255.f, 0x2A / 255.f, 0x4A / 255.f), "background top");
    ExpectSame(Palette::BackgroundBottom, Color(0x0E / 255.f, 0x16 / 255.f, 0x26 / 255.f),
               "background bottom");
    ExpectSame(Palette::TubeGlassFill, Color(1, 1, 1, 0.15f), "glass fill");
    ExpectSame(Palette::TubeGlassRim, Color(1, 1, 1, 0.70f), "glass rim");
    ExpectSame(Palette::Panel, Color(0x24 / 255.f, 0x34 / 255.f, 0x5C / 255.f), "panel");
    EXPECT_EQ(Palette::PanelCornerRadius, 24);
    ExpectSame(Palette::PanelBackdrop, Color(0, 0, 0, 0.6f), "backdrop");
    ExpectSame(Palette::PrimaryButton, Color(0xFF / 255.f, 0xB3 / 255.f, 0), "primary");
    ExpectSame(Palette::PrimaryButtonText, Color(0x1A / 255.f, 0x1A / 255.f, 0x1A / 255.f), "primary text");
    ExpectSame(Palette::VideoButton, Color(0, 0xC8 / 255.f, 0x53 / 255.f), "video");
    ExpectSame(Palette::VideoButtonMark, Color::white(), "video mark");
    ExpectSame(Palette::SecondaryButton, Color(0x3D / 255.f, 0x5A / 255.f, 0xFE / 255.f), "secondary");
    ExpectSame(Palette::SecondaryButtonText, Color::white(), "secondary text");
    ExpectSame(Palette::Text, Color::white(), "text");
    EXPECT_EQ(Palette::TextShadow.r + Palette::TextShadow.g + Palette::TextShadow.b, 0);
    EXPECT_GT(Palette::TextShadow.a, 0.2f);
    EXPECT_LT(Palette::TextShadow.a, 0.8f);  // soft
    ExpectSame(Palette::Coins, Color(0xFF / 255.f, 0xD5 / 255.f, 0x4F / 255.f), "coins");

    // The classic skin as separated for players who tell colours apart with difficulty (see
    // BallColoursTest).
    const unsigned classic[12][3] = {{0xE5, 0x39, 0x35}, {0x15, 0x65, 0xC0}, {0x2E, 0x7D, 0x32},
                                     {0xFD, 0xD8, 0x35}, {0x9C, 0x27, 0xB0}, {0xFB, 0x8C, 0x00},
                                     {0x26, 0xC6, 0xDA}, {0xF4, 0x8F, 0xB1}, {0xAE, 0xD5, 0x81},
                                     {0x8D, 0x6E, 0x63}, {0xFF, 0xFF, 0xFF}, {0x78, 0x90, 0x9C}};
    ASSERT_EQ(Palette::Classic.size(), 12u);
    for (int i = 0; i < 12; ++i)
        ExpectSame(Palette::Classic[std::size_t(i)],
                   Color(classic[i][0] / 255.f, classic[i][1] / 255.f, classic[i][2] / 255.f),
                   ("classic " + std::to_string(i)).c_str());
}
