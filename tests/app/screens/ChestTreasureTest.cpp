// The chest bonus on fresh copies of its template, as the win screen opens it: keys, chests, the coin
// flight, the shop item inside one chest, the rewarded video for more keys and the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/art/ShopArt.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "kit/SoundController.h"
#include "popups/NoAdsPanel.h"
#include "screens/ChestTreasureItem.h"
#include "screens/ShownArt.h"
#include "sdk/mediation/IronSource.h"
#include "tests/app/screens/ChestWorld.h"
#include "tests/app/screens/FailInsideTheShow.h"

namespace screenstest {
namespace {

using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;

std::vector<int> AllOwned() {
    std::vector<int> all;
    for (int i = 0; i < 12; ++i) all.push_back(i);
    return all;
}

// The skin's picture painted at the size the image is shown at (the cache's own drawing).
std::shared_ptr<engine::Texture> ShownSkinPicture(engine::Image* image, int skin) {
    const Zest::ShownArt::Pixels px = Zest::ShownArt::PixelSize(image->rectTransform());
    return app::art::ShopArt::SkinPicture(skin, px.width, px.height);
}

int Events(const engine::LogCapture& log, const std::string& name) {
    return log.Count("design event " + name);
}

// Spends the three keys on chests `first` .. `first` + 2, one after the other.
void SpendKeys(ChestWorld& w, int first) {
    for (int i = first; i < first + 3; ++i) w.TapChest(i);
}

// Nine chests: three rounds of keys, two videos between them; the last key opens the last chest.
void OpenEveryChest(ChestWorld& w) {
    for (int round = 0; round < 3; ++round) {
        SpendKeys(w, round * 3);
        if (round == 2) break;
        IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
        w.world.Tap(w.chest->btnWatchRewardVideo->transform());
        w.world.RunSeconds(15);
        ASSERT_EQ(w.chest->Chances(), 3);
    }
}

TEST(ChestTreasure, OpeningSpendsTheKeysAndFillsEveryChestWithCoins) {
    ChestWorld w(AllOwned());
    w.game()->SetChestTreasureKeys(5);
    w.game()->SetGem(77);
    Zest::ChestTreasureController* c = w.Open();
    EXPECT_EQ(w.game()->ChestTreasureKeys(), 0);
    EXPECT_EQ(engine::SettingsStore::GetInt("GAME_CHEST_KEYS", -1), 0);
    EXPECT_TRUE(ChestWorld::Shown(c->container));
    EXPECT_EQ(c->txtGems->text, "77");
    EXPECT_EQ(c->Chances(), 3);
    EXPECT_EQ(w.KeysShown(), 3);
    EXPECT_TRUE(ChestWorld::Shown(c->keysParent));
    for (auto* b : {&c->btnWatchRewardVideo, &c->btnNoThanks, &c->btnClose})
        EXPECT_FALSE(ChestWorld::Shown(*b));
    // Nothing locked: the best reward is the coin picture.
    ASSERT_NE(c->imgBestReward->sprite, nullptr);
    EXPECT_EQ(c->imgBestReward->sprite,
              c->bestRewardCoin(c->imgBestReward->sprite->width(), c->imgBestReward->sprite->height()));

    // Many visits: every chest holds 10 to 29 coins (a price of 300) and shows closed.
    std::set<int> amounts;
    for (int visit = 0; visit < 15; ++visit) {
        for (auto& chest : c->chests) {
            EXPECT_EQ(chest->GetShopItem(), nullptr);
            amounts.insert(chest->Money());
            EXPECT_TRUE(chest->go3D->activeSelf());
            EXPECT_FALSE(chest->moneyGroup->activeSelf());
            EXPECT_FALSE(chest->explotion->activeSelf());
        }
        w.Close();
        c = w.Open();
    }
    EXPECT_GE(*amounts.begin(), 10);
    EXPECT_LE(*amounts.rbegin(), 29);
    EXPECT_GT(amounts.size(), 12u);
}

TEST(ChestTreasure, KeysOpenThreeChestsFromTheEndOfTheRowThenTheVideoIsOffered) {
    ChestWorld w(AllOwned());
    w.game()->SetGem(50);
    engine::LogCapture log;
    Zest::ChestTreasureController* c = w.Open();
    int found = 0;
    for (int i = 0; i < 3; ++i) {
        w.world.Tap(w.Chest(i)->transform());
        // The chest opens in the frame of the tap: one key fewer, the last one lit goes out.
        EXPECT_TRUE(w.Chest(i)->IsOpened());
        EXPECT_FALSE(w.Chest(i)->ChestButton()->interactable);
        EXPECT_EQ(c->Chances(), 2 - i);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c->goKeys[std::size_t(k)]->activeSelf(), k < 2 - i) << i << " " << k;
        EXPECT_EQ(ChestWorld::Shown(c->keysParent), i < 2);
        EXPECT_FALSE(w.Chest(i)->go3D->activeSelf());
        EXPECT_TRUE(w.Chest(i)->explotion->activeSelf());
        w.world.RunSeconds(1.0);
        EXPECT_TRUE(w.Chest(i)->moneyGroup->activeSelf());
        EXPECT_EQ(w.Chest(i)->txtWinMoney->text, std::to_string(w.Chest(i)->Money()));
        found += w.Chest(i)->Money();
        // Kept as soon as the chest shows them, before their flight has landed.
        EXPECT_EQ(engine::SettingsStore::GetInt("GAME_GEM", 0), 50 + found);
        if (i < 2) {
            EXPECT_FALSE(ChestWorld::Shown(c->btnWatchRewardVideo));
        }
    }
    EXPECT_EQ(w.Sounds("explosion"), 3);
    EXPECT_EQ(engine::Haptics::Get().pulseCount(), 3);

    // Keys out with chests left: the video at once, the decline two seconds later.
    EXPECT_TRUE(ChestWorld::Shown(c->btnWatchRewardVideo));
    EXPECT_FALSE(ChestWorld::Shown(c->btnNoThanks));
    EXPECT_EQ(Events(log, "RewardedVideo_ChestTreasure_Show"), 1);
    w.world.RunSeconds(1.7);
    EXPECT_FALSE(ChestWorld::Shown(c->btnNoThanks));
    w.world.RunSeconds(0.4);
    EXPECT_TRUE(ChestWorld::Shown(c->btnNoThanks));
    EXPECT_FALSE(ChestWorld::Shown(c->btnClose));

    // A fourth tap has no key.
    w.TapChest(3);
    EXPECT_FALSE(w.Chest(3)->IsOpened());
    EXPECT_TRUE(w.Chest(3)->go3D->activeSelf());
    EXPECT_EQ(c->UnlockedItems(), 3);
    EXPECT_EQ(w.Sounds("explosion"), 3);

    // The coins found were paid and counted.
    EXPECT_EQ(w.game()->Gem(), 50 + found);
    EXPECT_EQ(c->txtGems->text, std::to_string(50 + found));
    EXPECT_EQ(w.FlyingCoins(), 0);
}

// The copy destroyed while its coins fly: they are the player's already.
TEST(ChestTreasure, ScreenDestroyedMidFlightLosesNoCoins) {
    ChestWorld w(AllOwned());
    w.game()->SetGem(50);
    w.Open();
    const int money = w.Chest(0)->Money();
    w.TapChest(0, 1.2);
    EXPECT_GT(w.FlyingCoins(), 0);
    w.Close();
    w.world.RunSeconds(2);
    EXPECT_EQ(w.game()->Gem(), 50 + money);
    EXPECT_EQ(engine::SettingsStore::GetInt("GAME_GEM", 0), 50 + money);
}

// A failure answered inside the request leaves both buttons shown: they are hidden before asking.
TEST(ChestTreasure, AVideoFailingInsideTheRequestLeavesTheButtonsShown) {
    ChestWorld w(AllOwned());
    Zest::ChestTreasureController* c = w.Open();
    SpendKeys(w, 0);
    ASSERT_TRUE(ChestWorld::Shown(c->btnWatchRewardVideo));
    IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Failed);
    {
        FailInsideTheShow fail;
        w.world.Tap(c->btnWatchRewardVideo->transform());
        ASSERT_TRUE(fail.raised());
    }
    EXPECT_TRUE(ChestWorld::Shown(c->btnWatchRewardVideo));
    EXPECT_TRUE(ChestWorld::Shown(c->btnNoThanks));
    w.world.RunSeconds(3);
    EXPECT_TRUE(ChestWorld::Shown(c->btnNoThanks));
}

TEST(ChestTreasure, QuickTapsOfferTheVideoOnceAfterTheLastReveal) {
    ChestWorld w(AllOwned());
    engine::LogCapture log;
    Zest::ChestTreasureController* c = w.Open();
    for (int i = 0; i < 3; ++i) {
        w.world.Tap(w.Chest(i)->transform());
        w.world.RunSeconds(0.2);
    }
    // Chest 0 has shown its coins, chest 2 is still opening: nothing is offered yet.
    w.world.RunSeconds(0.4);
    EXPECT_FALSE(ChestWorld::Shown(c->btnWatchRewardVideo));
    w.world.RunSeconds(0.4);
    EXPECT_TRUE(ChestWorld::Shown(c->btnWatchRewardVideo));
    EXPECT_EQ(Events(log, "RewardedVideo_ChestTreasure_Show"), 1);

    // Taking the video at once: the decline never comes back once the keys are in hand.
    IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
    w.world.Tap(c->btnWatchRewardVideo->transform());
    w.world.RunSeconds(15);
    EXPECT_EQ(c->Chances(), 3);
    EXPECT_FALSE(ChestWorld::Shown(c->btnNoThanks));
    EXPECT_FALSE(ChestWorld::Shown(c->btnWatchRewardVideo));
}

TEST(ChestTreasure, TheVideoForMoreKeys) {
    struct Case {
        const char* name;
        bool fill;
        ShowOutcome outcome;
        int chances;  // after the video
        bool watch, noThanks, notice;
        int clicks;  // "RewardedVideo_ChestTreasure_Click" events
    };
    for (const Case& k : {Case{"Watched", true, ShowOutcome::Watched, 3, false, false, false, 1},
                          Case{"ClosedEarly", true, ShowOutcome::Closed, 0, true, true, false, 1},
                          Case{"FailedToShow", true, ShowOutcome::Failed, 0, true, true, false, 1},
                          Case{"NoVideo", false, ShowOutcome::Watched, 0, true, false, true, 0}}) {
        SCOPED_TRACE(k.name);
        ChestWorld w(AllOwned(), k.fill);
        engine::LogCapture log;
        Zest::ChestTreasureController* c = w.Open();
        SpendKeys(w, 0);
        ASSERT_TRUE(ChestWorld::Shown(c->btnWatchRewardVideo));
        if (k.fill) IronSource::Agent().QueueRewardedVideoShow(k.outcome);
        const int buttonSounds = w.Sounds("button");
        // Before the decline is due.
        w.world.Tap(c->btnWatchRewardVideo->transform());
        EXPECT_EQ(w.Sounds("button"), buttonSounds + 1);
        // A video that fails to show reports back at once; the others are still playing.
        if (k.outcome != ShowOutcome::Failed) {
            EXPECT_EQ(ChestWorld::Shown(c->btnWatchRewardVideo), k.notice);
        }
        w.world.RunSeconds(0.5);
        EXPECT_EQ(w.NoticeShown(), k.notice);
        if (k.notice) {
            // The screen stays as it was and the decline still comes.
            EXPECT_TRUE(ChestWorld::Shown(c->btnWatchRewardVideo));
            EXPECT_FALSE(ChestWorld::Shown(c->btnNoThanks));
            w.world.RunSeconds(1.6);
            EXPECT_TRUE(ChestWorld::Shown(c->btnNoThanks));
            EXPECT_EQ(Events(log, "RewardedVideo_ChestTreasure_Click"), 0);
            continue;
        }
        w.world.RunSeconds(15);
        EXPECT_EQ(c->Chances(), k.chances);
        EXPECT_EQ(ChestWorld::Shown(c->btnWatchRewardVideo), k.watch);
        EXPECT_EQ(ChestWorld::Shown(c->btnNoThanks), k.noThanks);
        EXPECT_EQ(w.KeysShown(), k.chances);
        EXPECT_EQ(ChestWorld::Shown(c->keysParent), k.chances > 0);
        EXPECT_EQ(Events(log, "RewardedVideo_ChestTreasure_Click"), k.clicks);
        if (k.chances == 3) {
            // The new keys open more chests, and once more the video is offered when they run out.
            SpendKeys(w, 3);
            EXPECT_EQ(c->UnlockedItems(), 6);
            EXPECT_TRUE(ChestWorld::Shown(c->btnWatchRewardVideo));
            EXPECT_EQ(Events(log, "RewardedVideo_ChestTreasure_Show"), 2);
        }
    }
}

TEST(ChestTreasure, OneLockedItemSitsInExactlyOneChestAndIsGivenForFree) {
    std::vector<int> owned = AllOwned();
    owned.erase(std::find(owned.begin(), owned.end(), 8));
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        ChestWorld w(owned);
        Zest::ShopItem* locked = w.shop->shopItems[8].get();
        ASSERT_FALSE(locked->IsUnlocked());
        engine::Random::InitState(std::uint64_t(seed));
        w.game()->SetGem(40);
        Zest::ChestTreasureController* c = w.Open();
        int holder = -1, holders = 0;
        for (int i = 0; i < 9; ++i) {
            if (w.Chest(i)->Money() == -1) {
                holder = i;
                ++holders;
                ASSERT_NE(w.Chest(i)->GetShopItem(), nullptr);
                EXPECT_EQ(w.Chest(i)->GetShopItem()->Index, locked->Index());
                // The painter of the shop's own picture, at whatever size it is asked for.
                const Zest::ShownArt::Painter& paint = w.Chest(i)->GetShopItem()->picture;
                ASSERT_TRUE(paint);
                EXPECT_EQ(paint(60, 36), app::art::ShopArt::SkinPicture(8, 60, 36));
            } else {
                EXPECT_EQ(w.Chest(i)->GetShopItem(), nullptr);
            }
        }
        ASSERT_EQ(holders, 1);
        // The shop was never opened: its own picture is not painted, the chest's are, at their sizes.
        EXPECT_EQ(locked->imgShopItem->sprite, nullptr);
        EXPECT_EQ(c->imgBestReward->sprite, ShownSkinPicture(c->imgBestReward.get(), 8));
        ASSERT_NE(c->imgBestReward->sprite, nullptr);

        w.TapChest(holder, 2.5);
        EXPECT_TRUE(w.Chest(holder)->shopItemGroup->activeSelf());
        EXPECT_FALSE(w.Chest(holder)->moneyGroup->activeSelf());
        EXPECT_EQ(w.Chest(holder)->imgShopItem->sprite,
                  ShownSkinPicture(w.Chest(holder)->imgShopItem.get(), 8));
        ASSERT_NE(w.Chest(holder)->imgShopItem->sprite, nullptr);
        EXPECT_TRUE(locked->IsUnlocked());
        EXPECT_EQ(Zest::ShopManager::CurrentItemIndex(), 8);
        const std::string saved = engine::SettingsStore::GetString(Zest::ShopManager::SHOP_DATA_KEY, "");
        EXPECT_NE(saved.find("8"), std::string::npos) << saved;
        EXPECT_EQ(w.Sounds("treasure_found"), 1);
        // No coin flight: nothing counted, nothing paid.
        EXPECT_EQ(w.Sounds("coin_reward"), 0);
        EXPECT_EQ(w.game()->Gem(), 40);
    }
}

TEST(ChestTreasure, EveryChestOpenOffersTheCloseButtonTwoSecondsLater) {
    {
        ChestWorld w(AllOwned());
        Zest::ChestTreasureController* c = w.Open();
        OpenEveryChest(w);
        EXPECT_EQ(c->UnlockedItems(), 9);
        EXPECT_FALSE(ChestWorld::Shown(c->btnWatchRewardVideo));
        EXPECT_FALSE(ChestWorld::Shown(c->btnNoThanks));
        EXPECT_FALSE(ChestWorld::Shown(c->btnClose));
        // Unscaled: it comes even while the game's clock stands still.
        engine::Time::SetTimeScale(0);
        w.world.RunSeconds(1.85);
        EXPECT_FALSE(ChestWorld::Shown(c->btnClose));
        w.world.RunSeconds(0.3);
        engine::Time::SetTimeScale(1);
        EXPECT_TRUE(ChestWorld::Shown(c->btnClose));
        EXPECT_FALSE(ChestWorld::Shown(c->btnNoThanks));
    }
    // Fewer chests than keys: all open with a key left, and the screen lets the player go.
    ChestWorld w(AllOwned());
    auto* tpl = w.chestTemplate->GetComponent<Zest::ChestTreasureController>();
    tpl->chests.resize(2);
    Zest::ChestTreasureController* c = w.Open();
    w.TapChest(0);
    w.TapChest(1);
    EXPECT_EQ(c->Chances(), 1);
    EXPECT_FALSE(ChestWorld::Shown(c->btnWatchRewardVideo));
    w.world.RunSeconds(2.1);
    EXPECT_TRUE(ChestWorld::Shown(c->btnClose));
    EXPECT_FALSE(ChestWorld::Shown(c->btnWatchRewardVideo));
}

TEST(ChestTreasure, ClosingHandsBackOnce) {
    for (bool decline : {false, true}) {
        SCOPED_TRACE(decline ? "no thanks" : "close");
        ChestWorld w(AllOwned());
        Zest::ChestTreasureController* c = w.Open();
        if (decline)
            SpendKeys(w, 0);
        else
            OpenEveryChest(w);
        w.world.RunSeconds(2.5);
        const engine::Handle<engine::Button> button = decline ? c->btnNoThanks : c->btnClose;
        ASSERT_TRUE(ChestWorld::Shown(button));
        const int sounds = w.Sounds("button");
        w.world.Tap(button->transform());
        EXPECT_EQ(w.finished, 1);
        EXPECT_EQ(w.Sounds("button"), sounds + 1);
        EXPECT_FALSE(ChestWorld::Shown(c->container));
        c->Hide();
        EXPECT_EQ(w.finished, 1);
    }
}

TEST(ChestTreasure, EveryVisitStartsFromTheTemplate) {
    ChestWorld w(AllOwned());
    Zest::ChestTreasureController* first = w.Open();
    SpendKeys(w, 0);
    w.world.RunSeconds(2.5);
    ASSERT_TRUE(ChestWorld::Shown(first->btnNoThanks));
    w.Close();
    EXPECT_FALSE(w.copy);

    Zest::ChestTreasureController* second = w.Open();
    EXPECT_EQ(second->Chances(), 3);
    EXPECT_EQ(w.KeysShown(), 3);
    for (auto* b : {&second->btnWatchRewardVideo, &second->btnNoThanks, &second->btnClose})
        EXPECT_FALSE(ChestWorld::Shown(*b));
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(w.Chest(i)->IsOpened());
        EXPECT_TRUE(w.Chest(i)->ChestButton()->interactable);
        EXPECT_TRUE(w.Chest(i)->go3D->activeSelf());
        EXPECT_FALSE(w.Chest(i)->explotion->activeSelf());
        EXPECT_FALSE(w.Chest(i)->moneyGroup->activeSelf());
    }
    // The copy's own buttons and chests answer, once each.
    w.TapChest(4);
    EXPECT_TRUE(w.Chest(4)->IsOpened());
    EXPECT_EQ(second->Chances(), 2);
    EXPECT_EQ(second->UnlockedItems(), 1);
    EXPECT_EQ(w.Sounds("explosion"), 4);
    // The template itself never changed.
    auto* tpl = w.chestTemplate->GetComponent<Zest::ChestTreasureController>();
    EXPECT_FALSE(tpl->chests[4]->explotion->activeSelf());
    EXPECT_TRUE(tpl->chests[4]->go3D->activeSelf());
}

}  // namespace
}  // namespace screenstest
