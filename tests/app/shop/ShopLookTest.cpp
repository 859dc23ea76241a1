// Screenshots of the shop and the unlock offer, read at places computed from the layout constants, and
// the layout itself on the small and the large phone.
#include <gtest/gtest.h>
#include "support/LayoutCheck.h"
#include "support/PixelMatch.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/art/BallArt.h"
#include "app/art/BallSkins.h"
#include "app/art/Palette.h"
#include "app/art/ShopArt.h"
#include "app/art/ShownArtCache.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "tests/app/shop/ShopWorld.h"

namespace shoptest {
namespace {

using app::art::BallArt;
using app::art::BallSkins;
using app::art::Palette;
using app::art::ShopArt;
using engine::Color;
using engine::Vector2;
using namespace app::scene;

::testing::AssertionResult Near(Color got, Color want, float tolerance = 0.07f) {
    return testsupport::ColorNear(got, want, tolerance);
}

// Both phones show the 1080-wide reference 2340 units tall; a point in units from the screen's top left.
struct Screen {
    int width, height;
    float scale() const { return float(width) / 1080; }
    float unitsTall() const { return float(height) / scale(); }
    std::pair<int, int> At(Vector2 units) const {
        return {int(std::floor(units.x * scale())), int(std::floor(units.y * scale()))};
    }
};

// The shop panel fills the screen less its margin; the catalogue sits in its middle.
Vector2 EntryTopLeft(const Screen& s, int index) {
    const Vector2 pitch = ShopEntrySize + ShopEntrySpacing;
    const int rows = (BallSkins::SkinCount + ShopColumns - 1) / ShopColumns;
    const int col = index % ShopColumns, row = index / ShopColumns;
    const float centerX = 540 + (float(col) - (ShopColumns - 1) / 2.0f) * pitch.x;
    // The panel's middle, then the middle of the band between the top bar and the button row (these
    // phones have room for the whole catalogue).
    const float panelMiddle = (s.unitsTall() - ShopBannerRoom) / 2;
    const float bandMiddle = panelMiddle - (ShopGridClearBottom - ShopGridClearTop) / 2;
    const float centerY = bandMiddle - ((rows - 1) / 2.0f - float(row)) * pitch.y;
    return {centerX - ShopEntrySize.x / 2, centerY - ShopEntrySize.y / 2};
}

// Where ball `slot` of a picture shows its own colour, the picture's top left corner and size given.
Vector2 BallSample(Vector2 pictureTopLeft, Vector2 pictureSize, int slot) {
    const engine::Rect sq = ShopArt::PictureBallSquare(slot);
    return {pictureTopLeft.x + (sq.x + BallArt::ColorSamplePoint.x * sq.width) * pictureSize.x,
            pictureTopLeft.y + (sq.y + BallArt::ColorSamplePoint.y * sq.height) * pictureSize.y};
}

Color BallColor(int skin, int slot) {
    return BallSkins::Describe(skin, ShopArt::PictureBallId(slot)).Look.color;
}

Color Pixel(ShopWorld& w, const Screen& s, Vector2 units) {
    const auto [x, y] = s.At(units);
    return w.world.Pixel(x, y);
}

const std::vector<Screen> Phones = {{540, 1170}, {1080, 2340}};

TEST(ShopLook, ButtonsSkinsLocksAndTheSelectionShowWhereTheLayoutPutsThem) {
    for (const Screen& s : Phones) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ShopWorld w([] { engine::SettingsStore::SetString("SHOP_DATA_KEY", "[0,5]"); }, s.width, s.height);
        w.game->SetGem(500);
        w.OpenShop();
        const float panelBottom = s.unitsTall() - ShopMargin - ShopBannerRoom;

        // The draw and video buttons: their flat colour below the middle of the face.
        const float rowY = panelBottom - ShopButtonRowCenter + 30;
        EXPECT_TRUE(Near(Pixel(w, s, {540 - ShopButtonOffsetX + 100, rowY}), Palette::PrimaryButton));
        EXPECT_TRUE(Near(Pixel(w, s, {540 + ShopButtonOffsetX + 100, rowY}), Palette::VideoButton));
        // Home, in the top left corner.
        EXPECT_TRUE(
            Near(Pixel(w, s, {ShopMargin + ShopTopBarCenter + 45, ShopMargin + ShopTopBarCenter + 30}),
                 Palette::SecondaryButton));

        for (int skin = 0; skin < BallSkins::SkinCount; ++skin) {
            SCOPED_TRACE("skin " + std::to_string(skin));
            const Vector2 entry = EntryTopLeft(s, skin);
            const Vector2 picture{entry.x + (ShopEntrySize.x - ShopPictureSize.x) / 2,
                                  entry.y + ShopPictureCenter - ShopPictureSize.y / 2};
            const bool owned = skin == 0 || skin == 5;
            // A locked skin is shaded and its middle balls sit under the lock.
            for (int slot : owned ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 2}) {
                const Color want = owned ? BallColor(skin, slot)
                                         : testsupport::Over(Color(0, 0, 0, 0.45f), BallColor(skin, slot));
                EXPECT_TRUE(Near(Pixel(w, s, BallSample(picture, ShopPictureSize, slot)), want))
                    << "slot " << slot;
            }
            if (!owned) {
                const Vector2 lockBody{entry.x + ShopEntrySize.x / 2 - 0.2f * 96,
                                       entry.y + ShopPictureCenter + 0.25f * 96};
                EXPECT_TRUE(Near(Pixel(w, s, lockBody), Color::white()));
            }
        }

        // The selected skin's card has a coin-coloured edge; the other owned card does not.
        const Vector2 first = EntryTopLeft(s, 0), fifth = EntryTopLeft(s, 5);
        EXPECT_TRUE(Near(Pixel(w, s, {first.x + ShopEntrySize.x / 2, first.y - 4}), Palette::Coins, 0.1f));
        EXPECT_TRUE(Near(Pixel(w, s, {fifth.x + ShopEntrySize.x / 2, fifth.y - 4}), Palette::Panel));

        // The Facebook button of a locked skin stays bright over the shade.
        const Vector2 social = EntryTopLeft(s, ShopFacebookItem);
        EXPECT_TRUE(
            Near(Pixel(w, s, {social.x + ShopEntrySize.x / 2 + 125, social.y + ShopCaptionCenter + 25}),
                 Palette::SecondaryButton));
    }
}

TEST(ShopLook, ThePicturesArePaintedWhenTheShopFirstOpensAtTheSizeShown) {
    ShopWorld w;
    auto& cache = engine::Engine::Current().GetService<app::art::ShownArtCache>();
    w.world.RunSeconds(1);
    for (int skin = 0; skin < BallSkins::SkinCount; ++skin) {
        EXPECT_EQ(w.Item(skin)->imgShopItem->sprite, nullptr);
        EXPECT_FALSE(cache.Contains(ShopArt::SkinPictureKey(skin, 120, 72)));
    }

    const long long before = cache.paints();
    w.OpenShop();
    for (int skin = 0; skin < BallSkins::SkinCount; ++skin) {
        const auto& sprite = w.Item(skin)->imgShopItem->sprite;
        ASSERT_NE(sprite, nullptr);
        // 240 x 144 units at half a pixel each.
        EXPECT_EQ(sprite->width(), 120);
        EXPECT_EQ(sprite->height(), 72);
        EXPECT_TRUE(cache.Contains(ShopArt::SkinPictureKey(skin, 120, 72)));
    }
    const long long opened = cache.paints();
    EXPECT_GE(opened - before, BallSkins::SkinCount);

    // Closed, the shop holds none; opened again, the cache gives the same drawings back unpainted.
    w.Tap(w.shop->btnHome->transform());
    w.world.RunSeconds(0.5);
    EXPECT_EQ(w.Item(3)->imgShopItem->sprite, nullptr);
    w.OpenShop();
    EXPECT_NE(w.Item(3)->imgShopItem->sprite, nullptr);
    EXPECT_EQ(cache.paints(), opened);
}

TEST(ShopLook, AWindowResizedWhileTheShopIsOpenShowsThePicturesPaintedAtTheNewSize) {
    ShopWorld w([] { engine::SettingsStore::SetString("SHOP_DATA_KEY", "[0,1,2,3,4,5,6,7,8,9,10,11]"); });
    w.OpenShop();
    ASSERT_EQ(w.Item(0)->imgShopItem->sprite->width(), 120);
    const Screen s{1080, 2340};
    w.world.renderer().Resize(s.width, s.height);
    w.world.RunSeconds(0.2);
    for (int skin = 0; skin < BallSkins::SkinCount; ++skin) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        const auto& sprite = w.Item(skin)->imgShopItem->sprite;
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->width(), 240);
        EXPECT_EQ(sprite->height(), 144);
        const Vector2 entry = EntryTopLeft(s, skin);
        const Vector2 picture{entry.x + (ShopEntrySize.x - ShopPictureSize.x) / 2,
                              entry.y + ShopPictureCenter - ShopPictureSize.y / 2};
        for (int slot = 0; slot < ShopArt::PictureBalls; ++slot)
            EXPECT_TRUE(Near(Pixel(w, s, BallSample(picture, ShopPictureSize, slot)), BallColor(skin, slot)))
                << "slot " << slot;
    }
}

TEST(ShopLook, PicturesTheBoundedCacheLetGoArePaintedAgainWhenTheShopOpensAgain) {
    const Screen s{540, 1170};
    ShopWorld w([] { engine::SettingsStore::SetString("SHOP_DATA_KEY", "[0,1,2,3,4,5,6,7,8,9,10,11]"); });
    auto& cache = engine::Engine::Current().GetService<app::art::ShownArtCache>();
    // Room for four of the twelve pictures: most of the shop's art cannot stay.
    cache.SetBudget(4 * 120 * 72);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        const long long before = cache.paints();
        w.OpenShop();
        EXPECT_LE(cache.pixels(), cache.budget());
        // What the cache let go of is painted again: at least the eight pictures it had no room for.
        EXPECT_GE(cache.paints() - before, 8);
        for (int skin = 0; skin < BallSkins::SkinCount; ++skin) {
            SCOPED_TRACE("skin " + std::to_string(skin));
            ASSERT_NE(w.Item(skin)->imgShopItem->sprite, nullptr);
            const Vector2 entry = EntryTopLeft(s, skin);
            const Vector2 picture{entry.x + (ShopEntrySize.x - ShopPictureSize.x) / 2,
                                  entry.y + ShopPictureCenter - ShopPictureSize.y / 2};
            for (int slot = 0; slot < ShopArt::PictureBalls; ++slot)
                EXPECT_TRUE(
                    Near(Pixel(w, s, BallSample(picture, ShopPictureSize, slot)), BallColor(skin, slot)))
                    << "slot " << slot;
        }
        w.Tap(w.shop->btnHome->transform());
        w.world.RunSeconds(0.5);
        EXPECT_EQ(w.Item(0)->imgShopItem->sprite, nullptr);
    }
}

TEST(ShopLook, FitsSmallAndLargePhonesWithoutOverlaps) {
    for (const auto [width, height] : testsupport::LayoutPhones) {
        const Screen s{width, height};
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ShopWorld w(nullptr, s.width, s.height);
        w.game->SetGem(1000);
        w.OpenShop();
        w.offer->Show(w.Item(5), nullptr);
        w.world.RunSeconds(2.5);
        w.world.Pixel(0, 0);

        engine::Transform* panel = w.shop->btnHome->transform()->parent();
        testsupport::CheckLayout(
            panel->gameObject(),
            {testsupport::Child(panel, "Title"), w.shop->btnHome->transform(),
             testsupport::Child(panel, "imgCoin"), w.shop->txtMoney->transform(),
             testsupport::Child(panel, "Catalogue"), w.shop->btnUnlockRandom->transform(),
             w.shop->btnWatchRewardedVideo->transform()},
            s.width, s.height);
        for (int i = 0; i < BallSkins::SkinCount; ++i) {
            engine::Transform* entry = w.Item(i)->transform();
            const bool social = i == ShopFacebookItem || i == ShopInstagramItem;
            testsupport::CheckLayout(entry->gameObject(),
                                     {w.Item(i)->imgShopItem->transform(),
                                      social ? w.Social(i) : testsupport::Child(entry, "txtName")},
                                     s.width, s.height);
        }

        engine::Transform* offer = w.offer->btnNoThanks->transform()->parent();
        testsupport::CheckLayout(offer->gameObject(),
                                 {testsupport::Child(offer, "Title"), testsupport::Child(offer, "Message"),
                                  w.offer->imgPromoShop.get(), w.offer->btnUnlockRewardVideo->transform(),
                                  w.offer->btnNoThanks->transform()},
                                 s.width, s.height);
    }
}

TEST(ShopLook, TheOfferShowsTheSkinAndItsButtons) {
    for (const Screen& s : Phones) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ShopWorld w(nullptr, s.width, s.height);
        w.offer->Show(w.Item(9), nullptr);
        w.world.RunSeconds(2.5);
        const float panelTop = s.unitsTall() / 2 - ShopOfferPanel.y / 2;
        const Vector2 picture{540 - ShopOfferPictureSize.x / 2,
                              s.unitsTall() / 2 - ShopOfferPictureY - ShopOfferPictureSize.y / 2};
        for (int slot = 0; slot < ShopArt::PictureBalls; ++slot)
            EXPECT_TRUE(
                Near(Pixel(w, s, BallSample(picture, ShopOfferPictureSize, slot)), BallColor(9, slot)))
                << "slot " << slot;
        EXPECT_TRUE(
            Near(Pixel(w, s, {540 + 240, panelTop + ShopOfferVideoCenter + 30}), Palette::VideoButton));
        EXPECT_TRUE(Near(Pixel(w, s, {540 + 195, panelTop + ShopOfferNoThanksCenter + 25}),
                         Palette::SecondaryButton));
        // The panel between the message and the picture.
        EXPECT_TRUE(Near(Pixel(w, s, {540 - 380, panelTop + 270}), Palette::Panel));
    }
}

TEST(ShopLook, ASkinChosenMidLevelRebuildsTheSameBoardInItsBalls) {
    const Screen s{540, 1170};
    ShopWorld w([] {
        engine::SettingsStore::SetString("SHOP_DATA_KEY", "[0,1]");
        engine::SettingsStore::SetInt("GAME_LEVEL", 1);
    });
    w.game->StartGame();
    w.world.RunFrames(1);
    Zest::LevelController& level = *w.scene.board.levelController;

    // Each ball's sample point on screen, and the id it shows there.
    struct Slot {
        int x, y, id;
    };
    auto slots = [&] {
        std::vector<Slot> out;
        for (const auto& box : level.Boxes())
            for (Zest::BallController* ball : box->GetBalls()) {
                engine::Transform* sprite = ball->transform()->Find("Sprite");
                const engine::Vector3 p = sprite->TransformPoint(
                    {BallArt::ColorSamplePoint.x - 0.5f, 0.5f - BallArt::ColorSamplePoint.y, 0});
                const engine::Vector3 at = w.scene.board.gameCamera->WorldToScreenPoint(p);
                out.push_back(
                    {int(std::floor(at.x)), int(std::floor(float(s.height) - at.y)), ball->BallId()});
            }
        return out;
    };
    const std::vector<Slot> before = slots();
    ASSERT_FALSE(before.empty());
    for (const Slot& slot : before)
        EXPECT_TRUE(Near(w.world.Pixel(slot.x, slot.y), BallSkins::Describe(0, slot.id).Look.color));

    w.OpenShop();
    w.Tap(w.Item(1)->transform());
    w.Tap(w.shop->btnHome->transform());
    w.world.RunSeconds(0.5);
    EXPECT_EQ(Zest::GameController::GameState, Zest::GameState::PLAY);
    const std::vector<Slot> after = slots();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE("ball " + std::to_string(i));
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
        EXPECT_EQ(after[i].id, before[i].id);
        const Color pastel = BallSkins::Describe(1, before[i].id).Look.color;
        EXPECT_TRUE(Near(w.world.Pixel(before[i].x, before[i].y), pastel));
        EXPECT_FALSE(Near(pastel, BallSkins::Describe(0, before[i].id).Look.color));
    }
}

}  // namespace
}  // namespace shoptest
