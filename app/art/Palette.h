#pragma once
// The one set of colours every screen draws with. The named roles follow the design's table; the
// shades below them are only used to give buttons, coins and panels some depth.
#include <array>

#include "engine/core/Math.h"

namespace app::art {

class Palette {
public:
    using Color = engine::Color;

    // Background, a vertical gradient from top to bottom.
    static constexpr Color BackgroundTop = Color::FromHex(0x1B2A4A);
    static constexpr Color BackgroundBottom = Color::FromHex(0x0E1626);

    // Tube glass.
    static constexpr Color TubeGlassFill = Color(1, 1, 1, 0.15f);
    static constexpr Color TubeGlassRim = Color(1, 1, 1, 0.70f);

    // Popups and the shop.
    static constexpr Color Panel = Color::FromHex(0x24345C);
    static constexpr float PanelCornerRadius = 24;  // reference pixels
    static constexpr Color PanelBackdrop = Color(0, 0, 0, 0.60f);

    // Buttons: primary (take, play, close), video (watch, unlock), secondary (settings, shop, hint).
    static constexpr Color PrimaryButton = Color::FromHex(0xFFB300);
    static constexpr Color PrimaryButtonText = Color::FromHex(0x1A1A1A);
    static constexpr Color VideoButton = Color::FromHex(0x00C853);
    static constexpr Color VideoButtonMark = Color::white();
    static constexpr Color SecondaryButton = Color::FromHex(0x3D5AFE);
    static constexpr Color SecondaryButtonText = Color::white();

    // Text, with a soft dark shadow under it.
    static constexpr Color Text = Color::white();
    static constexpr Color TextShadow = Color(0, 0, 0, 0.45f);

    static constexpr Color Coins = Color::FromHex(0xFFD54F);

    // The classic skin, by ball id: any two, and each against the backdrop behind the tubes, at least 12
    // apart in CIEDE2000 (red and pink, green and lime, blue and cyan told apart by lightness too).
    static constexpr std::array<Color, 12> Classic = {
        Color::FromHex(0xE53935),  // red
        Color::FromHex(0x1565C0),  // blue
        Color::FromHex(0x2E7D32),  // green
        Color::FromHex(0xFDD835),  // yellow
        Color::FromHex(0x9C27B0),  // purple
        Color::FromHex(0xFB8C00),  // orange
        Color::FromHex(0x26C6DA),  // cyan
        Color::FromHex(0xF48FB1),  // pink
        Color::FromHex(0xAED581),  // lime
        Color::FromHex(0x8D6E63),  // brown
        Color::FromHex(0xFFFFFF),  // white
        Color::FromHex(0x78909C),  // slate
    };

    // Derived shades.
    static constexpr Color PrimaryButtonShade = Color::FromHex(0xE08E00);  // lower edge of the button
    static constexpr Color VideoButtonShade = Color::FromHex(0x00A040);
    static constexpr Color SecondaryButtonShade = Color::FromHex(0x2840D8);
    static constexpr Color ButtonShadow = Color(0, 0, 0, 0.35f);   // drop shadow under buttons
    static constexpr Color PanelEdge = Color::FromHex(0x34477A);   // light inner border of panels
    static constexpr Color CoinsShade = Color::FromHex(0xF0A800);  // coin rim and embossing
    static constexpr Color Disabled = Color::FromHex(0x7A8499);    // locked items, dimmed icons
    static constexpr Color Dark = Color::FromHex(0x1A1A1A);        // marks on light surfaces

    // Light colours need dark marks on them to stay readable.
    static constexpr float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
    static constexpr bool IsLight(Color c) { return Luma(c) > 0.6f; }
    static constexpr bool IsDark(Color c) { return Luma(c) < 0.35f; }
    // Towards another colour by t (0..1), keeping this colour's opacity.
    static constexpr Color Mix(Color c, Color to, float t) {
        return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a};
    }
    static constexpr Color Lighten(Color c, float t) { return Mix(c, Color::white(), t); }
    static constexpr Color Darken(Color c, float t) { return Mix(c, Color::black(), t); }
};

}  // namespace app::art
