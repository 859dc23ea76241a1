#include "app/art/BallSkins.h"

#include <array>
#include <stdexcept>

#include "app/art/Palette.h"

namespace app::art {

namespace {

using engine::Color;
using Colors = std::array<std::uint32_t, 12>;

// Every theme keeps the classic order of hues (red, blue, green, yellow, purple, orange, cyan, pink,
// lime, brown, white, grey) where it can, so a player switching skins finds the same kinds in the
// same places; the fruit and sport themes bend it where no fruit or ball has that colour.
constexpr Colors Pastel = {0xF9998E, 0x90CAF9, 0xA5D6A7, 0xF3EDC2, 0xCD8AE2, 0xFED16A,
                           0x80DEEA, 0xF8A5C8, 0xC5E17A, 0xD7B899, 0xFAFAFA, 0x8797A3};
constexpr Colors Neon = {0xFF1744, 0x2979FF, 0x00E676, 0xFFEA00, 0xD500F9, 0xFF9100,
                         0x00E5FF, 0xFF4081, 0xC6FF00, 0xFF6E40, 0xF5F5F5, 0x651FFF};
constexpr Colors Candy = {0xF44336, 0x2196F3, 0x42A45C, 0xFFEB3B, 0x9C27B0, 0xFF9800,
                          0x00BCD4, 0xE91E63, 0x8BC34A, 0x795548, 0xFFFFFF, 0x9E9E9E};
constexpr Colors Planet = {0xC1440E, 0x3F7FBF, 0x42A453, 0xE8C25A, 0x7E57C2, 0xF4A460,
                           0x4DD0E1, 0xC2185B, 0x9CCC65, 0x8D6E63, 0xCFD8DC, 0x90A4AE};
constexpr Colors Gem = {0xE0115F, 0x0F52BA, 0x50C878, 0xF4D03F, 0x9966CC, 0xFF7F00,
                        0x40E0D0, 0xFF69B4, 0xA7C520, 0x8B5A2B, 0xE8F4FA, 0x9EA7AA};
// apple, blueberry, lime, lemon, plum, orange, peach, raspberry, kiwi, coconut, pear, lavender berry
constexpr Colors Fruit = {0xE53935, 0x363DB4, 0x66BB3A, 0xFDD835, 0x7B1FA2, 0xFB8C00,
                          0xFFAB91, 0xD81B60, 0xA1887F, 0x5D4037, 0xF0F4C3, 0x9575CD};
// cricket, volleyball, lawn bowl, softball, bowling, basketball, beach ball, dodgeball, tennis,
// leather ball, football, steel ball. Any two colours of a theme, and each against the backdrop behind
// the tubes, are at least 12 apart in CIEDE2000 (see the palette test).
constexpr Colors Sport = {0xC62828, 0x1565C0, 0x2E7D32, 0xFFD524, 0x6A1B9A, 0xEF6C00,
                          0x00ACC1, 0xEC407A, 0xC0CA33, 0x795548, 0xF5F5F5, 0x9E9E9E};
constexpr std::array<std::uint32_t, 12> SportSeams = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xC62828,
                                                      0x1A1A1A, 0x3E2723, 0xFFFFFF, 0xFFFFFF,
                                                      0xFFFFFF, 0xFFF8E1, 0x212121, 0xFFFFFF};
constexpr Colors Marble = {0xD32F2F, 0x1976D2, 0x2E7D32, 0xFBC02D, 0x7B1FA2, 0xF57C00,
                           0x0097A7, 0xC2185B, 0x9CCC65, 0x5D4037, 0xE0E0E0, 0x90A4AE};

Color Hex(std::uint32_t rgb) {
    return Color::FromHex(rgb);
}

// A mark that reads on this colour: white, or near-black on light colours.
Color MarkOn(Color c) {
    return Palette::IsLight(c) ? Palette::Dark : Color::white();
}

BallLook LookFor(int skin, int id) {
    BallLook look;
    look.style = BallSkins::Style(skin);
    const auto i = std::size_t(id);
    switch (skin) {
        case 0:  // classic gloss
            look.color = Palette::Classic[i];
            look.accent = Palette::Lighten(look.color, 0.5f);
            break;
        case 1:  // pastel
            look.color = Hex(Pastel[i]);
            look.accent = Color::white();
            break;
        case 2:  // neon: the accent is the glow
            look.color = Hex(Neon[i]);
            look.accent = Palette::Lighten(look.color, 0.6f);
            break;
        case 3:  // candy stripes
            look.color = Hex(Candy[i]);
            look.accent = Palette::IsLight(look.color) ? Palette::Darken(look.color, 0.22f) : Color::white();
            break;
        case 4:  // planets: the accent paints the bands
            look.color = Hex(Planet[i]);
            look.accent = Palette::IsDark(look.color) ? Palette::Lighten(look.color, 0.35f)
                                                      : Palette::Darken(look.color, 0.28f);
            look.variant = id;
            break;
        case 5:  // gems: the accent lights the facets
            look.color = Hex(Gem[i]);
            look.accent = Palette::Lighten(look.color, 0.45f);
            look.variant = id;
            break;
        case 6:  // faces: the accent draws the features
            look.color = Palette::Classic[i];
            look.accent = Palette::IsDark(look.color) ? Color::white() : Color::FromHex(0x3E2723);
            look.variant = id;
            break;
        case 7:  // fruits: the accent is the leaf
            look.color = Hex(Fruit[i]);
            look.accent = id == 2 ? Color::FromHex(0x33691E) : Color::FromHex(0x558B2F);
            look.variant = id;
            break;
        case 8:  // sport balls: the accent draws seams and patches
            look.color = Hex(Sport[i]);
            look.accent = Hex(SportSeams[i]);
            look.variant = id;
            break;
        case 9:  // marbles: the accent is the swirl
            look.color = Hex(Marble[i]);
            look.accent =
                Palette::IsLight(look.color) ? Color::FromHex(0x5C6BC0) : Palette::Lighten(look.color, 0.55f);
            look.variant = id;
            break;
        case 10:  // a white shape per id
            look.color = Palette::Classic[i];
            look.accent = MarkOn(look.color);
            look.symbol = BallLook::Symbol::Shape;
            look.shape = BallShape(id);
            break;
        case 11:  // a big numeral per id
            look.color = Palette::Classic[i];
            look.accent = MarkOn(look.color);
            look.symbol = BallLook::Symbol::Numeral;
            look.numeral = id + 1;
            break;
    }
    return look;
}

}  // namespace

const std::string& BallSkins::Style(int skin) {
    if (skin < 0 || skin >= SkinCount) throw std::out_of_range("No ball skin " + std::to_string(skin));
    return BallLook::Styles()[std::size_t(skin)];
}

BallTemplateDescription BallSkins::Describe(int skin, int id) {
    if (skin < 0 || skin >= SkinCount || id < 0 || id >= BallsPerSkin)
        throw std::out_of_range("No ball " + std::to_string(id) + " in skin " + std::to_string(skin));
    BallTemplateDescription d;
    // A 1-unit ball sprite scaled to 0.8 in slots 0.85 apart; the pipe is 0.85 units per slot.
    d.BallHeight = 0.85f;
    d.BallStartY = 0.5f;
    d.BallDistance = 0.85f;
    d.LocalRotation = {0, 0, 0};
    d.LocalScale = {0.8f, 0.8f, 0.8f};
    d.RotateAxis = {0, 0, 0};
    d.ScaleAxis = {0, 0, 0};
    // Two skins show the per-slot pose: planets turn as they stack, gems taper towards the top.
    if (Style(skin) == "planet") d.RotateAxis = {0, 0, 15};
    if (Style(skin) == "gem") d.ScaleAxis = {0.02f, 0.02f, 0.02f};
    d.Look = LookFor(skin, id);
    return d;
}

std::string BallSkins::ResourcePath(int skin, int id) {
    return "Balls/" + std::to_string(skin) + "/" + std::to_string(id);
}

}  // namespace app::art
