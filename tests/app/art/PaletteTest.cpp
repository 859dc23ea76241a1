#include "app/art/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using app::art::Palette;
using engine::Color;

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Linear(float channel) {
    return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Every text is read on the surface it is drawn on: at least the 4.5:1 of body text.
TEST(ArtPalette, TextStandsOutFromWhatItIsDrawnOn) {
    const struct {
        const char* what;
        Color text, surface;
    } cases[] = {
        {"text on the background", Palette::Text, Palette::BackgroundTop},
        {"text on the background's foot", Palette::Text, Palette::BackgroundBottom},
        {"text on a panel", Palette::Text, Palette::Panel},
        {"primary button", Palette::PrimaryButtonText, Palette::PrimaryButton},
        {"secondary button", Palette::SecondaryButtonText, Palette::SecondaryButton},
        {"coins on a panel", Palette::Coins, Palette::Panel},
    };
    for (const auto& c : cases) EXPECT_GE(Contrast(c.text, c.surface), 4.5) << c.what;
}
