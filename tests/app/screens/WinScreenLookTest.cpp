// The win screen's look: its parts where the layout puts them, in their colours, clear of one another
// on the smaller and the larger phone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/art/Palette.h"
#include "app/scene/WinScreenBuilder.h"
#include "game/LevelController.h"
#include "support/LayoutCheck.h"
#include "support/PixelMatch.h"
#include "tests/app/screens/GameScreensWorld.h"
#include "zest/crosspromo/canvas/CrossPromoButton.h"

namespace screenstest {
namespace {

using app::art::Palette;
using engine::Color;
using testsupport::Child;

// 540 x 1170 shows the reference at half scale, 2340 units tall; the panel is centred.
int PanelX(float unitsRightOfCentre) {
    return int(std::lround(270 + unitsRightOfCentre / 2));
}
int PanelY(float unitsBelowTop) {
    return int(std::lround((2340 - app::scene::WinPanel.y) / 4 + unitsBelowTop / 2));
}

TEST(WinScreenLook, RewardsShowTheirColoursWhereTheyBelong) {
    GameWorld w(2);
    w.board.levelController->LevelStars = 3;
    w.Win();
    w.world.RunSeconds(2.5);
    // The video button's face left of its coin, the plain reward's coin, a lit star, the panel.
    EXPECT_TRUE(
        testsupport::ColorNear(w.world.Pixel(PanelX(-160), PanelY(app::scene::WinVideoButtonCenter + 10)),
                               Palette::VideoButton, 0.06f));
    EXPECT_TRUE(testsupport::ColorNear(
        w.world.Pixel(PanelX(-110 - 26), PanelY(app::scene::WinPlainRewardCenter)), Palette::Coins, 0.12f));
    EXPECT_TRUE(testsupport::ColorNear(w.world.Pixel(PanelX(0), PanelY(app::scene::WinStarsCenter - 25)),
                                       Palette::Coins, 0.12f));
    EXPECT_TRUE(testsupport::ColorNear(w.world.Pixel(PanelX(440), PanelY(700)), Palette::Panel, 0.06f));
}

TEST(WinScreenLook, FitsSmallAndLargePhonesWithoutOverlaps) {
    for (const auto [width, height] : testsupport::LayoutPhones) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameWorld w(2, true, width, height);
        w.Win();
        w.world.RunSeconds(2.5);
        Zest::WinScene* s = w.win;
        // Every part drawn once, also those that take turns: the rating button and the promotion's name.
        s->btnRate->gameObject()->SetActive(true);
        s->crossPromoButton->gameObject()->SetActive(true);
        s->crossPromoButton->SetName("Marble Run");
        w.world.Pixel(0, 0);
        engine::Transform* panel = s->TxtCheering->transform()->parent();
        testsupport::CheckLayout(
            panel->gameObject(),
            {s->TxtCheering->transform(), Child(panel, "Star0"), Child(panel, "Star1"), Child(panel, "Star2"),
             s->iconGift->transform(), Child(panel, "PlainReward"), s->btnWatchRewardVideo->transform(),
             s->btnNoThanks->transform(), s->BtnRetry->transform(), Child(panel, "Coins")},
            width, height);
    }
}

}  // namespace
}  // namespace screenstest
