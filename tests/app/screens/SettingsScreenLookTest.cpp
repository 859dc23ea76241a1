#include <gtest/gtest.h>
#include "support/LayoutCheck.h"
#include "support/PixelMatch.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/art/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "kit/Switch.h"
#include "tests/app/screens/ScreensWorld.h"

namespace screenstest {
namespace {

using app::art::Palette;
using engine::Color;
using engine::Rect;

::testing::AssertionResult Near(Color got, Color want, float tolerance = 0.06f) {
    return testsupport::ColorNear(got, want, tolerance);
}

using testsupport::CheckLayout;
using testsupport::Child;
using testsupport::Over;

// 540 x 1170 shows the 1080-wide reference at half scale, 2340 units tall. The settings panel is 900 x 1500
// units in the middle: pixels x 45..495, y 210..960. A point given in units right of the panel's middle
// and below its top edge:
int PanelX(float unitsRightOfCentre) {
    return int(std::lround(270 + unitsRightOfCentre / 2));
}
int PanelY(float unitsBelowTop) {
    return int(std::lround(210 + unitsBelowTop / 2));
}

TEST(SettingsScreenLook, ButtonsAndSwitchesShowTheirColoursWhereTheyBelong) {
    ScreensWorld w;
    w.renderer().clearColor = Palette::BackgroundTop;
    // Resume: 600 x 170 centred 1330 below the panel's top; its face is flat colour in its lower part,
    // here 230 right of the label's middle and 30 below the button's centre.
    const int resumeX = PanelX(230), resumeY = PanelY(1330 + 30);
    EXPECT_FALSE(Near(w.Pixel(resumeX, resumeY), Palette::PrimaryButton));

    w.ShowSettings();
    EXPECT_TRUE(Near(w.Pixel(resumeX, resumeY), Palette::PrimaryButton));
    // Rate: 800 x 160 centred 900 below the top, the secondary colour right of its label.
    EXPECT_TRUE(Near(w.Pixel(PanelX(330), PanelY(900 + 25)), Palette::SecondaryButton));
    // Instagram and Facebook: 390 wide, centred 205 left and right, 1100 below the top.
    EXPECT_TRUE(Near(w.Pixel(PanelX(-205 - 170), PanelY(1100 + 25)), Palette::SecondaryButton));
    EXPECT_TRUE(Near(w.Pixel(PanelX(205 + 170), PanelY(1100 + 25)), Palette::SecondaryButton));
    // The panel between the colour marks' row and the rate button; the backdrop dims what is around it.
    EXPECT_TRUE(Near(w.Pixel(PanelX(0), PanelY(802)), Palette::Panel));
    EXPECT_TRUE(Near(w.Pixel(20, 100), Over(Palette::PanelBackdrop, Palette::BackgroundTop)));

    // The sound switch's track: 220 x 120, centred 250 right of the middle of the row 300 below the top.
    // On, its knob is on the right and the track is green on the left.
    const int trackY = PanelY(300);
    EXPECT_TRUE(Near(w.Pixel(PanelX(250 - 75), trackY), Palette::VideoButton));
    EXPECT_TRUE(Near(w.Pixel(PanelX(250 + 50), trackY), Color::white()));

    // The row's speaker icon, 310 left of the middle: its picture changes with the switch.
    auto icon = [&] {
        std::vector<float> picture;
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4) {
                const Color c = w.Pixel(PanelX(-310) + dx, trackY + dy);
                picture.push_back(c.r + c.g + c.b);
            }
        return picture;
    };
    const std::vector<float> soundOn = icon();

    w.Tap(w.screens.pauseScene->switchSound->transform());
    w.RunSeconds(0.5);
    EXPECT_TRUE(Near(w.Pixel(PanelX(250 + 75), trackY), Palette::Disabled));
    EXPECT_TRUE(Near(w.Pixel(PanelX(250 - 50), trackY), Color::white()));
    EXPECT_NE(icon(), soundOn);
    w.Tap(w.screens.pauseScene->switchSound->transform());
    w.RunSeconds(0.5);
    EXPECT_EQ(icon(), soundOn);
}

TEST(SettingsScreenLook, FitsSmallAndLargePhonesWithoutOverlaps) {
    for (const auto [width, height] : testsupport::LayoutPhones) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ScreensWorld w(width, height);
        w.ShowSettings();
        w.screens.noAdsPanel->Show();
        w.RunSeconds(0.5);
        // Reading a pixel draws the frame, which sizes the texts.
        w.Pixel(0, 0);

        Zest::PauseScene* settings = w.screens.pauseScene;
        engine::Transform* panel = settings->btnRate->transform()->parent();
        CheckLayout(panel->gameObject(),
                    {Child(panel, "Title"), settings->switchSound->transform(),
                     settings->switchVibration->transform(), settings->btnRate->transform(),
                     settings->btnInstagram->transform(), settings->btnFacebook->transform(),
                     settings->btnResume->transform()},
                    width, height);
        for (Zest::Switch* sw : {settings->switchSound.get(), settings->switchVibration.get()}) {
            engine::Transform* row = sw->transform();
            CheckLayout(row->gameObject(), {Child(row, "Icon"), Child(row, "Label"), Child(row, "Track")},
                        width, height);
        }
        // The star of the rate button stays clear of its centred label.
        engine::Transform* rate = settings->btnRate->transform();
        const Rect star = static_cast<engine::RectTransform*>(Child(rate, "Star"))->PixelRect();
        auto* label = Child(rate, "btnRateLabel")->gameObject()->GetComponent<engine::Text>();
        const float labelLeft = float(width) / 2 - label->renderedSize().x / 2 * width / 1080.0f;
        EXPECT_LT(star.xMax(), labelLeft);

        engine::Transform* notice = w.screens.noAdsPanel->btnClose->transform()->parent();
        CheckLayout(
            notice->gameObject(),
            {Child(notice, "Title"), Child(notice, "Message"), w.screens.noAdsPanel->btnClose->transform()},
            width, height);
    }
}

}  // namespace
}  // namespace screenstest
