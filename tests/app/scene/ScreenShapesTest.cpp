// The game at every shape of screen it meets: phones small and large, a desktop window in landscape and
// a square-ish one. Nothing a player must press lies under the banner, the banner is as tall as a real
// one at the screen's density, and a popup dims the whole window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameScene.h"
#include "screens/PauseScene.h"
#include "sdk/mediation/BannerStrip.h"
#include "shop/ShopManager.h"
#include "support/LayoutCheck.h"
#include "tests/app/screens/GameScreensWorld.h"

namespace {

using engine::Rect;
using screenstest::GameWorld;

struct Shape {
    int width, height;
};

const Shape Shapes[] = {{360, 640}, {540, 1170}, {800, 600}, {1280, 720}, {1080, 2340}};

// The banner's strip on the output (pixels, y down), or an empty rect when none shows.
float Luma(engine::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

Rect BannerRect() {
    engine::GameObject* canvas = engine::Scene::Current().Find("IronSource Banner");
    if (!canvas || !canvas->activeInHierarchy()) return {};
    const engine::Transform* strip = canvas->transform()->Find("Banner");
    return strip ? testsupport::PixelRectOf(strip) : Rect{};
}

// Seen and pressable: active, interactable and not faded out.
bool Pressable(const engine::Button* b) {
    if (!b->gameObject()->activeInHierarchy() || !b->interactable) return false;
    for (const engine::Transform* t = b->transform(); t; t = t->parent())
        if (const auto* g = t->gameObject()->GetComponent<engine::CanvasGroup>(); g && g->alpha <= 0.01f)
            return false;
    return true;
}

void ExpectNothingPressableUnder(const Rect& banner, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_GT(banner.height, 0);
    int seen = 0;
    for (engine::Button* b : engine::Scene::Current().FindObjectsOfType<engine::Button>()) {
        if (!Pressable(b) || b->gameObject()->name() == "Banner") continue;
        ++seen;
        if (std::getenv("SHAPES_DEBUG")) {
            const Rect r = testsupport::PixelRectOf(b);
            std::fprintf(stderr, "DBG %s %s %.0f %.0f %.0f %.0f banner %.0f %.0f\n", what.c_str(),
                         b->gameObject()->name().c_str(), r.x, r.y, r.width, r.height, banner.y,
                         banner.height);
        }
        EXPECT_FALSE(testsupport::Overlap(testsupport::PixelRectOf(b), banner)) << b->gameObject()->name();
    }
    EXPECT_GT(seen, 0);
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, NothingToPressIsUnderTheBannerWhichIsFiftyPointsTall) {
    const Shape s = GetParam();
    GameWorld w(2, true, s.width, s.height);
    w.world.RunSeconds(1);
    const Rect area = w.world.renderer().gameArea();
    const Rect banner = BannerRect();
    // 50 points of a game 360 points across.
    EXPECT_NEAR(banner.height, 50 * area.width / 360, 1.5f);
    EXPECT_NEAR(banner.width, area.width, 1);
    EXPECT_NEAR(banner.y + banner.height, area.height, 1);
    ExpectNothingPressableUnder(banner, "waiting for the first move");

    w.game->StartGame();
    w.world.RunSeconds(0.5);
    ExpectNothingPressableUnder(banner, "playing");

    w.Tap(w.screens.gameScene->btnPause.get());
    w.world.RunSeconds(0.5);
    ExpectNothingPressableUnder(BannerRect(), "paused");
}

TEST_P(ScreenShapes, TheWinScreenAndTheChestKeepTheirButtonsClearOfTheBanner) {
    const Shape s = GetParam();
    GameWorld w(2, true, s.width, s.height);
    w.world.RunSeconds(1);
    w.game->SetChestTreasureKeys(3);
    w.Win();
    Zest::ChestTreasureController* chest = GameWorld::Chest();
    ASSERT_NE(chest, nullptr);
    ExpectNothingPressableUnder(BannerRect(), "the chest");
    for (auto& item : chest->chests) {
        if (chest->Chances() == 0) break;
        w.Tap(item->ChestButton());
        w.world.RunFrames(2);
    }
    w.world.RunSeconds(3);
    ExpectNothingPressableUnder(BannerRect(), "the chest, opened");
    ASSERT_TRUE(GameWorld::Shown(chest->btnNoThanks));
    w.Tap(chest->btnNoThanks.get());
    w.world.RunSeconds(3);
    ASSERT_EQ(GameWorld::Chest(), nullptr);
    ExpectNothingPressableUnder(BannerRect(), "the win screen");
}

TEST_P(ScreenShapes, TheShopKeepsItsButtonsClearOfTheBanner) {
    const Shape s = GetParam();
    GameWorld w(2, true, s.width, s.height);
    w.world.RunSeconds(1);
    w.Tap(w.screens.gameScene->btnShop.get());
    w.world.RunSeconds(1);
    ASSERT_TRUE(GameWorld::Shown(w.shop.shop->btnHome));
    ExpectNothingPressableUnder(BannerRect(), "the shop");
}

TEST_P(ScreenShapes, APopupDimsTheWholeWindow) {
    const Shape s = GetParam();
    GameWorld w(2, true, s.width, s.height);
    w.world.RunSeconds(1);
    const Rect area = w.world.renderer().gameArea();
    std::vector<int> xs = {int(area.x + area.width / 2)};
    if (area.x > 0) xs = {1, int(area.x) - 2, int(area.xMax()) + 1, s.width - 2};
    std::vector<float> before;
    for (int x : xs) before.push_back(Luma(w.world.Pixel(x, 4)));
    w.Tap(w.screens.gameScene->btnPause.get());
    w.world.RunSeconds(0.6);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(xs[i]);
        // The backdrop's 60 % black over the picture.
        EXPECT_LT(Luma(w.world.Pixel(xs[i], 4)), before[i] * 0.55f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShapes, ::testing::ValuesIn(Shapes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace

namespace {

// The row while playing stays even when the extra tube's button goes (after its one use).
TEST(PlayRow, ButtonsShareTheRowEvenlyWithOrWithoutTheExtraTube) {
    GameWorld w(2);
    w.world.RunSeconds(0.5);
    w.game->StartGame();
    Zest::GameScene* s = w.screens.gameScene;
    s->ShowButtonUndo(true);
    for (bool tube : {true, false}) {
        SCOPED_TRACE(tube ? "with the extra tube" : "without it");
        s->ShowButtonAddTube(tube);
        w.world.RunFrames(2);
        std::vector<float> xs;
        for (const engine::Button* b : {s->btnResetLevel.get(), s->btnUndo.get(), s->btnAddTube.get(),
                                        s->btnHint.get(), s->btnSkip.get()})
            if (GameWorld::Shown(b)) xs.push_back(testsupport::PixelRectOf(b).center().x);
        ASSERT_EQ(xs.size(), tube ? 5u : 4u);
        for (std::size_t i = 2; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], xs[1] - xs[0], 1);
        EXPECT_NEAR(xs.front() + xs.back(), 540, 2);
    }
}

}  // namespace
