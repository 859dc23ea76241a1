// The win screen in the real scene: its two rewards, the chain of extras, the replay and the way on to
// the next level, with the ads stand-in scripted per case.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "kit/SoundController.h"
#include "popups/NoAdsPanel.h"
#include "progress/PlayerProgress.h"
#include "screens/GameScene.h"
#include "screens/StartScene.h"
#include "shop/ShopManager.h"
#include "shop/ShopTutorialController.h"
#include "tests/app/screens/FailInsideTheShow.h"
#include "tests/app/screens/GameScreensWorld.h"
#include "zest/ZestKit.h"
#include "zest/crosspromo/canvas/CrossPromoButton.h"

namespace screenstest {
namespace {

using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;
using Zest::ZestGameConfig;

bool OfferOpen() {
    auto* offer = Zest::ShopTutorialController::SharedInstance();
    auto* group = offer->container->cvGroup.get();
    return group->gameObject()->activeInHierarchy() && group->alpha > 0;
}

TEST(WinScene, TextsOfTheRewards) {
    // What the screen shows for the configured rewards.
    GameWorld w(2);
    EXPECT_EQ(w.win->txtRewardMultiply->text, "x10");
    EXPECT_EQ(w.win->txtRewardByWatchReardedVideo->text, "200");
    EXPECT_FALSE(w.win->IsShown());

    // The badge's text for other rewards: whole times, rounded down; no plain reward gives no multiple.
    struct Multiple {
        int video;
        int plain;
        const char* text;
    };
    for (const Multiple& c :
         {Multiple{200, 20, "x10"}, Multiple{250, 20, "x12"}, Multiple{19, 20, "x0"}, Multiple{200, 0, "x0"}})
        EXPECT_EQ(Zest::WinScene::RewardMultiplyText(c.video, c.plain), c.text)
            << c.video << " / " << c.plain;

    struct Percent {
        float progress;
        const char* text;
    };
    for (const Percent& c : {Percent{0, "0%"}, Percent{0.2f, "20%"}, Percent{0.3333f, "34%"},
                             Percent{3.0f / 5, "60%"}, Percent{4.0f / 5, "80%"}, Percent{1, "100%"}})
        EXPECT_EQ(Zest::WinScene::UnlockPercentText(c.progress), c.text) << c.progress;
}

TEST(WinScene, EveryButtonSoundsOnce) {
    struct Case {
        const char* name;
        bool fill;
        engine::Handle<engine::Button> Zest::WinScene::*button;
    };
    for (const Case& c :
         {Case{"Watch", true, &Zest::WinScene::btnWatchRewardVideo},
          Case{"Rate", false, &Zest::WinScene::btnRate}, Case{"NoThanks", true, &Zest::WinScene::btnNoThanks},
          Case{"Retry", true, &Zest::WinScene::BtnRetry}}) {
        SCOPED_TRACE(c.name);
        GameWorld w(2, c.fill);
        w.Win();
        w.world.RunSeconds(2);
        Zest::SoundController* sound = Zest::SoundController::SharedInstance.get();
        const int before = sound->PlayCount("button");
        engine::Button* button = (w.win->*c.button).get();
        ASSERT_TRUE(GameWorld::Shown(button));
        w.Tap(button);
        EXPECT_EQ(sound->PlayCount("button"), before + 1);
    }
}

TEST(WinScene, PlainRewardIsPaidOnceByTheNextLevel) {
    // No video ready: the rating button takes the video's place.
    GameWorld w(2, false);
    const int gems = w.game->Gem();
    const int chestTrack = Zest::PlayerProgress::TrackLevelShowChestTreasure();
    const int unlockTrack = Zest::PlayerProgress::TrackLevelShowUnlockShopItem();
    w.Win();
    EXPECT_TRUE(w.win->IsShown());
    EXPECT_TRUE(GameWorld::Shown(w.win->btnRate));
    EXPECT_FALSE(GameWorld::Shown(w.win->btnWatchRewardVideo));
    EXPECT_EQ(w.win->txtCurrentMoney->text, std::to_string(gems));
    w.world.RunSeconds(1.3);
    EXPECT_FALSE(GameWorld::Shown(w.win->btnNoThanks));
    w.world.RunSeconds(0.3);
    ASSERT_TRUE(GameWorld::Shown(w.win->btnNoThanks));

    w.Tap(w.win->btnNoThanks.get());
    EXPECT_FALSE(GameWorld::Shown(w.win->btnNoThanks));
    // The counter counts to the new total; the coins themselves come with the next level.
    w.world.RunSeconds(1.6);
    EXPECT_EQ(w.win->txtCurrentMoney->text, std::to_string(gems + ZestGameConfig::RewardsPerLevel));
    EXPECT_EQ(w.game->Gem(), gems);
    w.world.RunSeconds(6);
    EXPECT_FALSE(w.win->IsShown());
    EXPECT_EQ(w.game->Level(), 3);
    EXPECT_EQ(w.game->Gem(), gems + ZestGameConfig::RewardsPerLevel);
    EXPECT_EQ(Zest::GameController::GameState, Zest::GameState::READY);
    // The level counts toward the next chest and the next shop item.
    EXPECT_EQ(Zest::PlayerProgress::TrackLevelShowChestTreasure(), chestTrack + 1);
    EXPECT_EQ(Zest::PlayerProgress::TrackLevelShowUnlockShopItem(), unlockTrack + 1);
}

TEST(WinScene, VideoRewardPaysOnlyOnAFullWatch) {
    struct Case {
        const char* name;
        ShowOutcome outcome;
        int paid;
        int level;
    };
    for (const Case& c :
         {Case{"Watched", ShowOutcome::Watched,
               ZestGameConfig::RewardedVideoRewardsAmount + ZestGameConfig::RewardsPerLevel, 3},
          Case{"ClosedEarly", ShowOutcome::Closed, 0, 2}}) {
        SCOPED_TRACE(c.name);
        GameWorld w(2);
        const int gems = w.game->Gem();
        w.Win();
        ASSERT_TRUE(GameWorld::Shown(w.win->btnWatchRewardVideo));
        IronSource::Agent().QueueRewardedVideoShow(c.outcome);
        w.Tap(w.win->btnWatchRewardVideo.get());
        EXPECT_FALSE(w.win->btnWatchRewardVideo->interactable);
        // The video asked for before the decline's delay ran out: a watched one never brings the
        // decline back in that visit.
        bool declineShown = false;
        const auto note = [&] {
            if (c.paid > 0 && w.win->IsShown())
                declineShown = declineShown || GameWorld::Shown(w.win->btnNoThanks);
        };
        const auto run = [&](int frames) {
            for (int frame = 0; frame < frames; ++frame) {
                w.world.RunFrames(1);
                note();
            }
        };
        if (c.paid) {
            // Paid; within the fade the button is dead, and a second press (another video ready) pays
            // nothing more.
            ASSERT_TRUE(w.world.RunUntil(
                [&] {
                    note();
                    return w.game->Gem() != gems;
                },
                60 * 20));
            EXPECT_FALSE(w.win->btnWatchRewardVideo->interactable);
            IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
            run(30);
            w.win->HandleOnButton_WatchRewardVideoClick();
        }
        run(60 * 20);
        EXPECT_FALSE(declineShown);
        EXPECT_EQ(w.game->Gem(), gems + c.paid);
        EXPECT_EQ(w.game->Level(), c.level);
        if (c.paid == 0) {
            // Back to the choice, the decline at once.
            EXPECT_TRUE(w.win->IsShown());
            EXPECT_TRUE(w.win->btnWatchRewardVideo->interactable);
            EXPECT_TRUE(GameWorld::Shown(w.win->btnNoThanks));
        }
    }
}

// A failure answered inside the request leaves the way out open: the decline is hidden before asking.
TEST(WinScene, AVideoFailingInsideTheRequestLeavesTheDeclineShown) {
    GameWorld w(2);
    w.Win();
    w.world.RunSeconds(2.5);
    ASSERT_TRUE(GameWorld::Shown(w.win->btnNoThanks));
    IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Failed);
    {
        FailInsideTheShow fail;
        w.Tap(w.win->btnWatchRewardVideo.get());
        ASSERT_TRUE(fail.raised());
    }
    EXPECT_TRUE(GameWorld::Shown(w.win->btnNoThanks));
    w.world.RunSeconds(3);
    EXPECT_TRUE(GameWorld::Shown(w.win->btnNoThanks));
    EXPECT_TRUE(w.win->btnWatchRewardVideo->interactable);
}

// The video's coins are the player's the moment the video reports its reward: the win screen's counter
// only counts them up afterwards, and a screen gone mid-flight takes nothing back.
TEST(WinScene, VideoRewardIsStoredWhenGrantedAndOnlyShownByTheFlight) {
    for (const bool destroyScreen : {false, true}) {
        SCOPED_TRACE(destroyScreen ? "ScreenDestroyedMidFlight" : "ScreenStays");
        GameWorld w(2);
        const int gems = w.game->Gem();
        const int reward = ZestGameConfig::RewardedVideoRewardsAmount;
        w.Win();
        IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
        w.Tap(w.win->btnWatchRewardVideo.get());
        int frames = 0;
        while (engine::SettingsStore::GetInt("GAME_GEM", 0) == gems && frames < 60 * 20) {
            w.world.RunFrames(1);
            ++frames;
        }
        ASSERT_EQ(engine::SettingsStore::GetInt("GAME_GEM", 0), gems + reward);
        // Stored, and the game display follows; the win screen's counter has not moved yet.
        EXPECT_EQ(w.screens.gameScene->txtGem->text, std::to_string(gems + reward));
        EXPECT_EQ(w.win->txtCurrentMoney->text, std::to_string(gems));
        if (destroyScreen) {
            w.world.RunSeconds(1);
            engine::Destroy(w.win->gameObject());
            w.world.RunSeconds(3);
            EXPECT_EQ(w.game->Gem(), gems + reward);
            continue;
        }
        int last = gems;
        for (int frame = 0; frame < 120; ++frame) {
            w.world.RunFrames(1);
            const int shown = std::stoi(w.win->txtCurrentMoney->text);
            EXPECT_GE(shown, last) << frame;
            EXPECT_LE(shown, gems + reward) << frame;
            last = shown;
        }
        EXPECT_EQ(last, gems + reward);
        EXPECT_EQ(w.game->Gem(), gems + reward);
    }
}

TEST(WinScene, ThreeKeysOpenTheChestScreenTwoDoNot) {
    for (int keys : {2, 3}) {
        SCOPED_TRACE(keys);
        GameWorld w(2);
        w.game->SetChestTreasureKeys(keys);
        w.Win();
        Zest::ChestTreasureController* chest = GameWorld::Chest();
        EXPECT_EQ(chest != nullptr, keys == 3);
        EXPECT_EQ(w.game->ChestTreasureKeys(), keys == 3 ? 0 : 2);
        if (!chest) continue;
        // Spending the keys and closing hands back to the win screen, and the copy goes.
        for (auto& item : chest->chests) {
            if (chest->Chances() == 0) break;
            w.Tap(item->ChestButton());
            w.world.RunFrames(2);
        }
        w.world.RunSeconds(3);
        ASSERT_TRUE(GameWorld::Shown(chest->btnNoThanks));
        w.Tap(chest->btnNoThanks.get());
        w.world.RunFrames(2);
        EXPECT_EQ(GameWorld::Chest(), nullptr);
        EXPECT_TRUE(w.win->IsShown());
    }
}

// The chest screen pays over the win screen; back on the win screen its balance is the stored one, not
// the one it showed before the chest.
TEST(WinScene, AfterTheChestBonusTheWinScreenShowsTheStoredBalance) {
    GameWorld w(2);
    w.game->SetChestTreasureKeys(3);
    w.Win();
    Zest::ChestTreasureController* chest = GameWorld::Chest();
    ASSERT_NE(chest, nullptr);
    const int before = Zest::PlayerProgress::Gem();
    EXPECT_EQ(w.win->txtCurrentMoney->text, std::to_string(before));
    for (auto& item : chest->chests) {
        if (chest->Chances() == 0) break;
        w.Tap(item->ChestButton());
        w.world.RunFrames(2);
    }
    w.world.RunSeconds(3);
    const int after = Zest::PlayerProgress::Gem();
    ASSERT_GT(after, before);
    EXPECT_EQ(chest->txtGems->text, std::to_string(after));
    ASSERT_TRUE(GameWorld::Shown(chest->btnNoThanks));
    w.Tap(chest->btnNoThanks.get());
    w.world.RunFrames(2);
    ASSERT_TRUE(w.win->IsShown());
    EXPECT_EQ(w.win->txtCurrentMoney->text, std::to_string(after));
    // And it stays so while the screen lasts.
    w.world.RunSeconds(2);
    EXPECT_EQ(w.win->txtCurrentMoney->text, std::to_string(Zest::PlayerProgress::Gem()));
}

// Pins the reachability the game sees for one scope, whatever the machine's network does.
class ForcedNetwork {
public:
    explicit ForcedNetwork(bool online) {
        engine::Application::SetForcedOnline(online);
        engine::Application::SetForcedOffline(!online);
    }
    ~ForcedNetwork() {
        engine::Application::SetForcedOnline(false);
        engine::Application::SetForcedOffline(false);
    }
    ForcedNetwork(const ForcedNetwork&) = delete;
    ForcedNetwork& operator=(const ForcedNetwork&) = delete;
};

// With an item to promote and the network up, L = 5: the progress on even counts, the promotion on odd
// ones, the offer at the last; without the network the progress every time.
TEST(WinScene, UnlockProgressAlternatesWithThePromotionThenOffers) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "Online" : "Offline");
        const ForcedNetwork network(online);
        ASSERT_EQ(engine::Application::IsNetworkReachable(), online);
        struct Step {
            int t;
            bool progress;
            const char* from;
            const char* to;
            bool offer;
        };
        const std::vector<Step> steps = {{0, true, "0%", "20%", false},
                                         {1, !online, "20%", "40%", false},
                                         {2, true, "40%", "60%", false},
                                         {3, !online, "60%", "80%", false},
                                         {4, false, "", "", true}};
        GameWorld w(2, false);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.t);
            w.game->SetTrackLevelShowUnlockShopItem(s.t);
            w.game->StartGame();
            w.game->WinGame();
            EXPECT_EQ(GameWorld::Shown(w.win->iconGift), s.progress);
            if (s.progress) {
                EXPECT_EQ(w.win->txtUnlockShopItemPercent->text, s.from);
                w.world.RunSeconds(1.1);
                EXPECT_EQ(w.win->txtUnlockShopItemPercent->text, s.to);
            } else if (!s.offer) {
                // The promotion cannot load here: the smile instead, the button gone.
                EXPECT_TRUE(GameWorld::Shown(w.win->iconSmile));
                EXPECT_FALSE(GameWorld::Shown(w.win->crossPromoButton));
            }
            w.world.RunSeconds(0.5);
            EXPECT_EQ(OfferOpen(), s.offer);
            if (s.offer) {
                auto* offer = Zest::ShopTutorialController::SharedInstance();
                w.world.RunSeconds(2);
                ASSERT_TRUE(GameWorld::Shown(offer->btnNoThanks));
                w.Tap(offer->btnNoThanks.get());
                w.world.RunSeconds(0.5);
                EXPECT_FALSE(OfferOpen());
                EXPECT_EQ(w.game->TrackLevelShowUnlockShopItem(), -1);
                EXPECT_EQ(Zest::WinScene::IgnoreShopItems(), std::vector<int>{3});
            }
            // Replay closes the screen without moving on; the next step starts from the same level.
            w.win->HandleOnButton_RetryClicked();
            w.world.RunSeconds(1);
            EXPECT_FALSE(w.win->IsShown());
        }
    }
}

TEST(WinScene, DeclinedItemsAreSkippedUntilEveryLockedOneWasDeclined) {
    GameWorld w(2);
    auto* shop = Zest::ShopManager::SharedInstance();
    const std::vector<Zest::ShopItem*> locked = shop->GetNotUnlockedShopItems();
    ASSERT_GE(locked.size(), 3u);
    auto chosen = [&w] { return w.win->GetShopItem().value_or(Zest::ShopAccess::Item{-1, nullptr}).Index; };
    EXPECT_EQ(chosen(), locked[0]->Index());
    Zest::WinScene::SetIgnoreShopItems({locked[0]->Index(), locked[1]->Index()});
    EXPECT_EQ(chosen(), locked[2]->Index());
    std::vector<int> all;
    for (Zest::ShopItem* item : locked) all.push_back(item->Index());
    Zest::WinScene::SetIgnoreShopItems(all);
    EXPECT_EQ(chosen(), locked[0]->Index());
    EXPECT_EQ(engine::SettingsStore::GetString("IGNORE_SHOP_ITEMS_KEY", "?"), "[]");
}

TEST(WinScene, DamagedIgnoreListReadsAsEmptyAndStaysUntilReplaced) {
    GameWorld w(2);
    engine::SettingsStore::SetString("IGNORE_SHOP_ITEMS_KEY", "{not a list");
    engine::LogCapture log;
    EXPECT_TRUE(Zest::WinScene::IgnoreShopItems().empty());
    EXPECT_TRUE(log.Contains("not a list of numbers"));
    EXPECT_TRUE(w.win->GetShopItem().has_value());
    EXPECT_EQ(engine::SettingsStore::GetString("IGNORE_SHOP_ITEMS_KEY", ""), "{not a list");
    Zest::WinScene::SetIgnoreShopItems({4});
    EXPECT_EQ(engine::SettingsStore::GetString("IGNORE_SHOP_ITEMS_KEY", ""), "[4]");
}

TEST(WinScene, ReplayKeepsTheLevelAndPaysNothing) {
    GameWorld w(2);
    const int gems = w.game->Gem();
    w.Win();
    w.world.RunSeconds(2);
    w.Tap(w.win->BtnRetry.get());
    w.world.RunSeconds(5);
    EXPECT_FALSE(w.win->IsShown());
    EXPECT_EQ(w.game->Level(), 2);
    EXPECT_EQ(w.game->Gem(), gems);
    EXPECT_EQ(Zest::GameController::GameState, Zest::GameState::READY);
    // The decline timer of that visit does not carry over into the next.
    w.Win();
    EXPECT_FALSE(GameWorld::Shown(w.win->btnNoThanks));
}

// The reset goes back to the first level as it is: no win screen of a "Level 0", nothing paid.
TEST(WinScene, ResetOfTheStartOverlayStartsLevelZeroWithoutAWin) {
    GameWorld w(6, false);
    const int gems = w.game->Gem();
    const auto stars = w.game->LevelStars();
    w.world.Tap(w.screens.startScene->btnReset->transform());
    w.world.RunSeconds(8);
    EXPECT_FALSE(w.win->IsShown());
    EXPECT_EQ(w.game->Level(), 0);
    EXPECT_EQ(w.screens.gameScene->txtCurrentLevel->text, "1");
    EXPECT_EQ(w.game->Gem(), gems);
    EXPECT_EQ(w.game->LevelStars(), stars);
    EXPECT_EQ(Zest::GameController::GameState, Zest::GameState::READY);
}

// From level 3 on the flow asks for an interstitial; whatever the network does, it moves on once.
TEST(WinScene, InterstitialFromLevelThreeMovesOnExactlyOnce) {
    struct Case {
        const char* name;
        bool fill;
        std::optional<ShowOutcome> outcome;
    };
    for (const Case& c :
         {Case{"NoFill", false, std::nullopt}, Case{"Watched", true, ShowOutcome::Watched},
          Case{"NeverReportedStarted", true, ShowOutcome::Silent},
          Case{"ClosedAtOnce", true, ShowOutcome::Closed}, Case{"FailedToShow", true, ShowOutcome::Failed}}) {
        SCOPED_TRACE(c.name);
        GameWorld w(3, c.fill);
        Zest::ZestKit::SetInterstitialAdsDisplayConditions(0, 0, 0);
        if (c.outcome) IronSource::Agent().QueueInterstitialShow(*c.outcome);
        w.Win();
        w.world.RunSeconds(2);
        ASSERT_TRUE(GameWorld::Shown(w.win->btnNoThanks));
        w.Tap(w.win->btnNoThanks.get());
        w.world.RunSeconds(40);
        EXPECT_EQ(w.game->Level(), 4);
        EXPECT_EQ(Zest::GameController::GameState, Zest::GameState::READY);
        EXPECT_FALSE(IronSource::Agent().IsFullScreenAdShowing());
        w.world.RunSeconds(30);
        EXPECT_EQ(w.game->Level(), 4);
    }
}

// The interstitial between levels comes from level 3 on (the A/B value's default), never before.
TEST(WinScene, AnInterstitialBetweenLevelsOnlyFromLevelThree) {
    for (const auto& [level, shown] : {std::pair{2, false}, std::pair{3, true}}) {
        SCOPED_TRACE(level);
        GameWorld w(level, true);
        Zest::ZestKit::SetInterstitialAdsDisplayConditions(0, 0, 0);
        IronSource::Agent().QueueInterstitialShow(ShowOutcome::Watched);
        w.Win();
        w.world.RunSeconds(2);
        ASSERT_TRUE(GameWorld::Shown(w.win->btnNoThanks));
        w.Tap(w.win->btnNoThanks.get());
        bool adShown = false;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            w.world.RunFrames(1);
            adShown = adShown || IronSource::Agent().IsFullScreenAdShowing();
        }
        EXPECT_EQ(adShown, shown);
        EXPECT_EQ(w.game->Level(), level + 1);
    }
}

}  // namespace
}  // namespace screenstest
