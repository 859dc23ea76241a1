// A window wider than a phone: the portrait game in a centred column of the full height, the backdrop's
// gradient on both sides, taps inside the column reaching the game and taps beside it reaching nothing.
#include <gtest/gtest.h>
#include "support/PixelMatch.h"

#include <string>
#include <vector>

#include "app/art/Palette.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameScene.h"
#include "screens/PauseScene.h"
#include "screens/StartScene.h"
#include "support/LayoutCheck.h"
#include "tests/app/screens/GameScreensWorld.h"

namespace {

using app::art::Palette;
using engine::Color;
using engine::Rect;
using screenstest::GameWorld;

// The backdrop's colour at an output row.
Color Backdrop(int row, int height) {
    const float t = (float(row) + 0.5f) / float(height);
    const Color a = Palette::BackgroundTop, b = Palette::BackgroundBottom;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

TEST(Pillarbox, ALandscapeWindowShowsThePortraitGameInACentredColumnWithTheBackdropBeside) {
    struct Case {
        int width, height;
        Rect area;
    } cases[] = {
        {1280, 720, {437, 0, 405, 720}},
        {800, 1280, {40, 0, 720, 1280}},
        {540, 1170, {0, 0, 540, 1170}},  // a phone: the whole window, as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameWorld w(2, true, c.width, c.height);
        w.world.RunSeconds(0.5);
        engine::Renderer& r = w.world.renderer();
        const Rect area = r.gameArea();
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
        EXPECT_EQ(w.board.gameCamera->pixelWidth(), int(c.area.width));

        // Every part of the display inside the column and clear of the others; its buttons too.
        Zest::GameScene* s = w.screens.gameScene;
        const Rect column{0, 0, area.width, area.height};
        const std::vector<engine::Transform*> parts = {s->transform()->Find("imgCoin"),
                                                       s->txtGem->transform(),
                                                       s->txtCurrentLevel->transform(),
                                                       s->txtNextLevel->transform(),
                                                       s->levelSlider->transform(),
                                                       s->btnPause->transform(),
                                                       s->btnShop->transform(),
                                                       s->btnHint->transform(),
                                                       w.screens.startScene->btnReset->transform()};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Rect a = static_cast<engine::RectTransform*>(parts[i])->PixelRect();
            EXPECT_TRUE(testsupport::Inside(a, column)) << parts[i]->gameObject()->name();
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(
                    testsupport::Overlap(a, static_cast<engine::RectTransform*>(parts[j])->PixelRect()))
                    << parts[i]->gameObject()->name() << " and " << parts[j]->gameObject()->name();
        }
        for (engine::Button* b : s->gameObject()->GetComponentsInChildren<engine::Button>(false))
            EXPECT_TRUE(testsupport::Inside(testsupport::PixelRectOf(b), column)) << b->gameObject()->name();
        // The board's boxes too.
        for (const auto& box : w.board.levelController->Boxes()) {
            const engine::Vector3 p = w.board.gameCamera->WorldToScreenPoint(box->transform()->position());
            EXPECT_TRUE(p.x > 0 && p.x < area.width && p.y > 0 && p.y < area.height);
        }

        // Beside the column, at the top, the middle and the bottom: the backdrop, not black bars.
        if (area.x > 0) {
            for (int row : {2, c.height / 2, c.height - 3})
                for (int x : {1, int(area.x) - 2, int(area.xMax()) + 1, c.width - 2}) {
                    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(row));
                    EXPECT_TRUE(
                        testsupport::ColorNear(w.world.Pixel(x, row), Backdrop(row, c.height), 0.03f));
                }
        }
        // The pause button's blue where the column puts it.
        const Rect pause = testsupport::PixelRectOf(s->btnPause.get());
        const Color inside =
            w.world.Pixel(int(area.x + pause.x + pause.width * 0.12f), int(pause.y + pause.height / 2));
        EXPECT_GT(inside.b, inside.r + 0.3f);
    }
}

TEST(Pillarbox, ATapInsideTheColumnPressesTheButtonThereAndATapBesideItDoesNothing) {
    GameWorld w(2, true, 1280, 720);
    w.world.RunSeconds(0.5);
    Zest::GameScene* s = w.screens.gameScene;
    const Rect area = w.world.renderer().gameArea();
    const engine::Vector2 button = w.world.ScreenPointOf(s->btnPause->transform());
    const Zest::PauseScene* pause = w.settings.pauseScene;
    ASSERT_FALSE(w.Shown(pause->container->cvGroup));

    // On both sides, level with the button, and where the button would be if the game filled the window.
    const float pauseOnWideScreen = button.x * 1280 / area.width;
    for (float x : {-area.x / 2, area.width + area.x / 2, pauseOnWideScreen - area.x}) {
        SCOPED_TRACE(x);
        w.world.input->Tap({x, button.y});
        w.world.RunSeconds(0.5);
        EXPECT_FALSE(w.Shown(pause->container->cvGroup));
    }
    // A press beside the board does not lift a ball either.
    const engine::Vector3 tube = w.board.gameCamera->WorldToScreenPoint(
        w.board.levelController->Boxes().front()->transform()->position());
    w.world.input->Tap({-area.x / 2, tube.y});
    w.world.RunSeconds(0.3);
    EXPECT_EQ(w.board.levelController->LiftedBall(), nullptr);

    w.world.Tap(s->btnPause->transform());
    w.world.RunSeconds(0.5);
    EXPECT_TRUE(w.Shown(pause->container->cvGroup));
}

}  // namespace
