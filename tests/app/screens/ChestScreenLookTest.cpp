// The chest screen as drawn: colours at computed places, and every state's parts clear of one another and
// readable on a small and a large phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/art/BallArt.h"
#include "app/art/BallSkins.h"
#include "app/art/ChestArt.h"
#include "app/art/Palette.h"
#include "app/art/ShopArt.h"
#include "app/scene/ChestScreenBuilder.h"
#include "sdk/mediation/IronSource.h"
#include "support/LayoutCheck.h"
#include "support/PixelMatch.h"
#include "tests/app/screens/ChestWorld.h"

namespace screenstest {
namespace {

using app::art::Palette;
using engine::Color;
using engine::Rect;
using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;

::testing::AssertionResult Near(Color got, Color want, float tolerance = 0.06f) {
    return testsupport::ColorNear(got, want, tolerance);
}

Rect PixelRectOf(const engine::Transform* t) {
    return static_cast<const engine::RectTransform*>(t)->PixelRect();
}

// Every skin owned but one, so that one chest holds a skin.
std::vector<int> AllButEight() {
    return {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
}

int HolderOfTheItem(const ChestWorld& w) {
    for (int i = 0; i < 9; ++i)
        if (w.Chest(i)->Money() == -1) return i;
    return -1;
}

// Opens chests in list order (the skin's one first) until the keys are spent.
void SpendKeys(ChestWorld& w, std::vector<int>& closed) {
    for (int k = 0; k < 3 && !closed.empty(); ++k) {
        w.TapChest(closed.front());
        closed.erase(closed.begin());
    }
}

TEST(ChestScreenLook, ChestsAndButtonsShowTheirColoursWhereTheyBelong) {
    ChestWorld w(AllButEight());
    w.world.renderer().clearColor = Palette::BackgroundTop;
    w.Open();
    w.world.RunSeconds(0.2);

    // 540 x 1170 shows the reference at half scale, 2340 units tall; the panel is centred, then lifted.
    const float panelTop = (1170 - app::scene::ChestPanelHeight / 2) / 2 - app::scene::ChestPanelLift / 2;
    auto panelX = [](float units) { return int(std::lround(270 + units / 2)); };
    auto panelY = [&](float units) { return int(std::lround(panelTop + units / 2)); };

    // A closed chest's wood, at the same place of its picture in every cell.
    for (int i : {0, 4, 8}) {
        const Rect r = PixelRectOf(w.Chest(i)->go3D->transform());
        EXPECT_NEAR(r.width, app::scene::ChestClosedSize / 2, 1);
        const int x = int(r.x + app::art::ChestArt::ClosedWoodPoint.x * r.width);
        const int y = int(r.y + app::art::ChestArt::ClosedWoodPoint.y * r.height);
        EXPECT_TRUE(Near(w.world.Pixel(x, y), app::art::ChestArt::Wood)) << "chest " << i;
    }
    // The panel right of the grid, and the dimmed screen around the panel.
    EXPECT_TRUE(Near(w.world.Pixel(panelX(465), panelY(app::scene::ChestGridCenter)), Palette::Panel));
    EXPECT_TRUE(
        Near(w.world.Pixel(20, 60), testsupport::Over(Palette::PanelBackdrop, Palette::BackgroundTop)));

    // The video button's face, right of its label and below the gloss, once the keys are spent.
    const int watchX = panelX(app::scene::ChestWatchWidth / 2 - 50);
    const int watchY = panelY(app::scene::ChestWatchCenter + 30);
    EXPECT_FALSE(Near(w.world.Pixel(watchX, watchY), Palette::VideoButton));
    std::vector<int> closed{HolderOfTheItem(w)};
    for (int i = 0; i < 9; ++i)
        if (i != closed.front()) closed.push_back(i);
    const Rect opened = PixelRectOf(w.Chest(closed[1])->go3D->transform());
    SpendKeys(w, closed);
    EXPECT_TRUE(Near(w.world.Pixel(watchX, watchY), Palette::VideoButton));
    // An opened chest shows no closed wood any more.
    EXPECT_FALSE(Near(w.world.Pixel(int(opened.x + app::art::ChestArt::ClosedWoodPoint.x * opened.width),
                                    int(opened.y + app::art::ChestArt::ClosedWoodPoint.y * opened.height)),
                      app::art::ChestArt::Wood));

    // Everything open: the close button takes the video button's place.
    for (int round = 0; round < 2; ++round) {
        IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
        w.world.Tap(w.chest->btnWatchRewardVideo->transform());
        w.world.RunSeconds(15);
        SpendKeys(w, closed);
    }
    w.world.RunSeconds(2.2);
    EXPECT_TRUE(
        Near(w.world.Pixel(panelX(app::scene::ChestCloseWidth / 2 - 50), watchY), Palette::PrimaryButton));
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}

// The parts shown together must stay inside the panel and clear of one another; every shown control is
// thumb-sized and every shown text fits its place at a readable size.
void CheckState(const std::string& state, const engine::Transform* panel,
                const std::vector<const engine::Transform*>& parts, int width, int height) {
    SCOPED_TRACE(state);
    const float scale = width / 1080.0f;
    const Rect panelRect = PixelRectOf(panel);
    EXPECT_TRUE(Inside(panelRect, Rect(0, 0, float(width), float(height))));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(parts[i]->gameObject()->activeInHierarchy()) << parts[i]->gameObject()->name();
        const Rect a = PixelRectOf(parts[i]);
        EXPECT_TRUE(Inside(a, panelRect)) << parts[i]->gameObject()->name();
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(a, PixelRectOf(parts[j])))
                << parts[i]->gameObject()->name() << " and " << parts[j]->gameObject()->name();
    }
    for (engine::Button* button : panel->gameObject()->GetComponentsInChildren<engine::Button>())
        EXPECT_GE(PixelRectOf(button->transform()).height, 140 * scale - 0.5f)
            << button->gameObject()->name();
    for (engine::Text* text : panel->gameObject()->GetComponentsInChildren<engine::Text>()) {
        SCOPED_TRACE(text->text);
        const engine::Vector2 size = text->renderedSize();
        const engine::Vector2 room = static_cast<engine::RectTransform*>(text->transform())->size();
        EXPECT_GT(size.x, 0);
        EXPECT_LE(size.x, room.x);
        EXPECT_LE(size.y, room.y);
        EXPECT_TRUE(Inside(PixelRectOf(text->transform()), panelRect));
        EXPECT_GE(text->fontSize, 48);
    }
}

// The skin inside a chest, and the best reward above the grid, show the skin's balls at their places
// of the picture, painted for the chest though the shop was never opened.
TEST(ChestScreenLook, TheSkinInAChestShowsItsBallsWithoutTheShopEverOpened) {
    for (auto [width, height] : {std::pair{540, 1170}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ChestWorld w(AllButEight(), true, width, height);
        w.Open();
        const int holder = HolderOfTheItem(w);
        ASSERT_GE(holder, 0);
        w.TapChest(holder, 1.5);
        EXPECT_EQ(w.shop->shopItems[8]->imgShopItem->sprite, nullptr);

        for (engine::Image* image : {w.Chest(holder)->imgShopItem.get(), w.chest->imgBestReward.get()}) {
            SCOPED_TRACE(image->gameObject()->name());
            const Rect r = PixelRectOf(image->transform());
            ASSERT_NE(image->sprite, nullptr);
            EXPECT_EQ(image->sprite->width(), int(std::lround(r.width)));
            EXPECT_EQ(image->sprite->height(), int(std::lround(r.height)));
            for (int slot = 0; slot < app::art::ShopArt::PictureBalls; ++slot) {
                const Rect sq = app::art::ShopArt::PictureBallSquare(slot, r.height / r.width);
                const int x = int(r.x + (sq.x + app::art::BallArt::ColorSamplePoint.x * sq.width) * r.width);
                const int y =
                    int(r.y + (sq.y + app::art::BallArt::ColorSamplePoint.y * sq.height) * r.height);
                const Color want =
                    app::art::BallSkins::Describe(8, app::art::ShopArt::PictureBallId(slot)).Look.color;
                EXPECT_TRUE(Near(w.world.Pixel(x, y), want, 0.08f)) << "slot " << slot;
            }
        }
    }
}

TEST(ChestScreenLook, FitsSmallAndLargePhonesWithoutOverlaps) {
    for (const auto [width, height] : testsupport::LayoutPhones) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ChestWorld w(AllButEight(), true, width, height);
        w.game()->SetGem(1234567);
        Zest::ChestTreasureController* c = w.Open();
        const engine::Transform* panel = c->btnClose->transform()->parent();
        std::vector<const engine::Transform*> top;
        for (const char* name : {"Title", "Coins", "BestReward"}) top.push_back(panel->Find(name));
        for (auto& chest : c->chests) top.push_back(chest->transform());
        auto with = [&](std::vector<const engine::Transform*> more) {
            std::vector<const engine::Transform*> all = top;
            all.insert(all.end(), more.begin(), more.end());
            return all;
        };

        // Reading a pixel draws the frame, which sizes the texts.
        w.world.Pixel(0, 0);
        CheckState("keys in hand", panel, with({c->keysParent->transform()}), width, height);

        std::vector<int> closed{HolderOfTheItem(w)};
        for (int i = 0; i < 9; ++i)
            if (i != closed.front()) closed.push_back(i);
        SpendKeys(w, closed);
        w.world.RunSeconds(2.2);
        w.world.Pixel(0, 0);
        CheckState("keys spent", panel,
                   with({c->btnWatchRewardVideo->transform(), c->btnNoThanks->transform()}), width, height);

        for (int round = 0; round < 2; ++round) {
            IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
            w.world.Tap(c->btnWatchRewardVideo->transform());
            w.world.RunSeconds(15);
            SpendKeys(w, closed);
        }
        w.world.RunSeconds(2.2);
        w.world.Pixel(0, 0);
        CheckState("every chest open", panel, with({c->btnClose->transform()}), width, height);
        // What the chests show stays inside their cells.
        for (auto& chest : c->chests) {
            const Rect cell = PixelRectOf(chest->transform());
            for (const auto* part : {chest->moneyGroup.get(), chest->shopItemGroup.get()})
                if (part->activeInHierarchy()) {
                    EXPECT_TRUE(Inside(PixelRectOf(part->transform()), cell));
                }
        }
    }
}

}  // namespace
}  // namespace screenstest
