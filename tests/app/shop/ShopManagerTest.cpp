// The shop in the real scene: owning and selecting skins, the paid draw, coins for a video, the social
// gifts, and what it does with damaged saved values.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/Widgets.h"
#include "base/SharedInstances.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Outline.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "kit/SoundController.h"
#include "popups/NoAdsPanel.h"
#include "progress/PlayerProgress.h"
#include "tests/app/shop/ShopWorld.h"

namespace shoptest {
namespace {

using engine::SettingsStore;
using sdk::mediation::ShowOutcome;
using Zest::ShopManager;
using Zest::ZestGameConfig;

void SaveItems(const std::string& text) {
    SettingsStore::SetString(ShopManager::SHOP_DATA_KEY, text);
}

// The skin folder the board's templates came from, by comparing with each folder's templates.
int BoardSkin(const Zest::LevelController& level) {
    const auto& templates = level.BallTemplates();
    for (int skin = 0; skin < 12; ++skin) {
        const auto folder = Zest::BallTemplateLibrary::LoadAll(Zest::LevelController::GetBallsFolder(skin));
        if (!templates.empty() && !folder.empty() && templates[0].get() == folder[0]) return skin;
    }
    return -1;
}

TEST(ShopCatalogue, FirstStartOwnsAndSelectsTheFirstItemAndTheDrawNeedsTheFullPrice) {
    ShopWorld w;
    EXPECT_EQ(w.shop->UnlockedItems(), std::vector<int>{0});
    EXPECT_EQ(ShopManager::CurrentItemIndex(), 0);
    ASSERT_EQ(w.shop->shopItems.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w.Item(i)->Index(), i);
        EXPECT_EQ(w.Owned(i), i == 0) << i;
        EXPECT_EQ(w.Selected(i), i == 0) << i;
    }
    EXPECT_EQ(w.shop->txtUnlockPrice->text, "300");
    EXPECT_EQ(w.shop->txtRewardedVideoAmount->text, "200");
    // Parked off-screen to the right until opened.
    EXPECT_FALSE(w.shop->content->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(w.shop->content->anchoredPosition().x, 1080);

    for (int gems : {0, 299, 300, 1000}) {
        w.game->SetGem(gems);
        w.OpenShop();
        EXPECT_EQ(w.shop->txtMoney->text, std::to_string(gems));
        EXPECT_EQ(w.shop->btnUnlockRandom->interactable, gems >= ZestGameConfig::ShopUnlockItemPrice) << gems;
    }
    // Short of the price a press only sounds.
    w.game->SetGem(299);
    w.OpenShop();
    const int sounds = w.Sounds("button");
    w.shop->HandleOnButton_UnlockRandomClicked();
    w.world.RunSeconds(3);
    EXPECT_EQ(w.Sounds("button"), sounds + 1);
    EXPECT_EQ(w.game->Gem(), 299);
    EXPECT_FALSE(w.shop->imgPickItem->gameObject()->activeSelf());
    EXPECT_EQ(w.shop->UnlockedItems(), std::vector<int>{0});
}

TEST(ShopCatalogue, OpensFromTheRightAndTheHomeButtonSlidesItBack) {
    ShopWorld w;
    w.shop->Show();
    EXPECT_TRUE(w.shop->content->gameObject()->activeSelf());
    w.world.RunSeconds(0.15);
    const float midway = w.shop->content->anchoredPosition().x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1080);
    w.world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(w.shop->content->anchoredPosition().x, 0);

    w.Tap(w.shop->btnHome->transform());
    EXPECT_EQ(w.Sounds("button"), 1);
    w.world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(w.shop->content->anchoredPosition().x, 1080);
    EXPECT_FALSE(w.shop->content->gameObject()->activeSelf());

    // Opened again while closing: the late end of the close leaves it open.
    w.OpenShop();
    w.shop->Hide();
    w.world.RunSeconds(0.1);
    w.OpenShop();
    w.world.RunSeconds(1);
    EXPECT_TRUE(w.shop->content->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(w.shop->content->anchoredPosition().x, 0);
}

// The candidate the highlight frame is on, or none while it is hidden.
std::optional<int> FrameAt(const ShopWorld& w, const std::vector<int>& candidates) {
    if (!w.shop->imgPickItem->gameObject()->activeSelf()) return std::nullopt;
    for (int i : candidates)
        if ((w.Item(i)->transform()->position() - w.shop->imgPickItem->position()).Magnitude() < 0.01f)
            return i;
    return -1;
}

TEST(ShopDraw, FourCandidatesAreVisitedThreeTimesThenTheWinnerIsPaidForWhenTheDrawEnds) {
    for (bool closeDuringDraw : {false, true}) {
        SCOPED_TRACE(closeDuringDraw ? "closed during the draw" : "left open");
        ShopWorld w([] {
            SaveItems("[0,1,2,3,4,5,6,7]");
            SettingsStore::SetInt("GAME_GEM", 500);
        });
        const std::vector<int> candidates{8, 9, 10, 11};
        w.OpenShop();
        ASSERT_TRUE(w.shop->btnUnlockRandom->interactable);
        w.Tap(w.shop->btnUnlockRandom->transform());
        EXPECT_TRUE(w.shop->IsPicking());
        EXPECT_FALSE(w.shop->btnUnlockRandom->interactable);
        if (closeDuringDraw) w.Tap(w.shop->btnHome->transform());

        std::vector<int> visits;
        int shownFrames = 0;
        for (int frame = 0; frame < 180; ++frame) {
            if (std::optional<int> at = FrameAt(w, candidates)) {
                ++shownFrames;
                if (visits.empty() || visits.back() != *at) visits.push_back(*at);
                // Coins go only when the draw ends.
                EXPECT_EQ(w.game->Gem(), 500);
            }
            w.world.RunFrames(1);
        }
        const std::vector<int> owned = w.shop->UnlockedItems();
        ASSERT_EQ(owned.size(), 9u);
        const int winner = owned.back();
        ASSERT_TRUE(std::find(candidates.begin(), candidates.end(), winner) != candidates.end());

        std::vector<int> expected;
        for (int pass = 0; pass < 3; ++pass)
            for (int c : candidates) expected.push_back(c);
        if (expected.back() != winner) expected.push_back(winner);
        EXPECT_EQ(visits, expected);
        // 12 steps of 0.1 s and 0.5 s on the winner, a frame either way.
        EXPECT_NEAR(shownFrames, 102, 2);

        EXPECT_EQ(w.game->Gem(), 200);
        EXPECT_EQ(w.SavedItems(), "[0,1,2,3,4,5,6,7," + std::to_string(winner) + "]");
        EXPECT_TRUE(w.Owned(winner));
        EXPECT_TRUE(w.Selected(winner));
        EXPECT_EQ(ShopManager::CurrentItemIndex(), winner);
        EXPECT_FALSE(w.shop->IsPicking());
        EXPECT_FALSE(w.shop->btnUnlockRandom->interactable);  // 200 left
        EXPECT_FALSE(w.shop->imgPickItem->gameObject()->activeSelf());
    }
}

TEST(ShopDraw, ReopeningOrEarningCoinsDuringADrawDoesNotStartASecond) {
    ShopWorld w([] { SettingsStore::SetInt("GAME_GEM", 300); });
    w.OpenShop();
    w.Tap(w.shop->btnUnlockRandom->transform());
    // Coins arrive and the shop is opened again while the frame moves.
    w.game->SetGem(700);
    w.shop->Show();
    EXPECT_FALSE(w.shop->btnUnlockRandom->interactable);
    w.shop->HandleOnButton_UnlockRandomClicked();
    w.world.RunSeconds(8);
    EXPECT_EQ(w.game->Gem(), 400);
    EXPECT_EQ(w.shop->UnlockedItems().size(), 2u);
    EXPECT_TRUE(w.shop->btnUnlockRandom->interactable);
}

// A shop of only the three free items, and a shop with no catalogue at all (the shared instance made
// on an object without the shop screen).
TEST(ShopDraw, SmallCataloguesDrawNothingAndOfferNothing) {
    testsupport::HeadlessWorld world;
    engine::GameObject* root = engine::GameObject::Create("SmallShop");
    root->SetActive(false);
    auto* shop = root->AddComponent<ShopManager>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* entry = engine::GameObject::Create("Item" + std::to_string(i), root->transform());
        auto* item = entry->AddComponent<Zest::ShopItem>();
        item->panelUnlock = engine::GameObject::Create("panelUnlock", entry->transform());
        item->panelUnlock->AddComponent<engine::Outline>();
        item->panelLock = engine::GameObject::Create("panelLock", entry->transform());
        shop->shopItems.emplace_back(item);
    }
    engine::RectTransform* button = app::scene::MakeRect("btnUnlockRandom", root->transform(), {0.5f, 0.5f},
                                                         {0.5f, 0.5f}, {0, 0}, {100, 100});
    shop->btnUnlockRandom = button->gameObject()->AddComponent<engine::Button>();
    shop->imgPickItem = engine::GameObject::Create("imgPickItem", root->transform())->transform();
    shop->imgPickItem->gameObject()->SetActive(false);
    root->SetActive(true);
    world.RunFrames(1);

    Zest::PlayerProgress::ChangeBalance(Zest::Ledger::Balance::Coins, 1000 - Zest::PlayerProgress::Gem(),
                                        Zest::Ledger::Reason::Adjust);
    EXPECT_TRUE(shop->GetNotUnlockedShopItems().empty());
    shop->btnUnlockRandom->interactable = false;
    shop->HandleOnButton_UnlockRandomClicked();
    for (int frame = 0; frame < 120; ++frame) {
        EXPECT_FALSE(shop->imgPickItem->gameObject()->activeSelf());
        world.RunFrames(1);
    }
    EXPECT_EQ(Zest::PlayerProgress::Gem(), 1000);
    EXPECT_TRUE(shop->btnUnlockRandom->interactable);
    EXPECT_FALSE(SettingsStore::HasKey(ShopManager::SHOP_DATA_KEY));
    engine::Destroy(root);
    world.RunFrames(1);

    // The bare shared instance: every entry point holds.
    engine::LogCapture log;
    ShopManager* bare = Zest::SharedInstances::Make<ShopManager>(*engine::GameObject::Create("BareShop"));
    EXPECT_EQ(ShopManager::SharedInstance(), bare);
    world.RunFrames(2);
    EXPECT_TRUE(bare->shopItems.empty());
    bare->Show();
    bare->HandleOnButton_UnlockRandomClicked();
    bare->EnableItem(3);
    bare->UnlockItem(nullptr);
    bare->Hide();
    world.RunSeconds(2);
    EXPECT_TRUE(bare->GetNotUnlockedShopItems().empty());
    EXPECT_EQ(Zest::PlayerProgress::Gem(), 1000);
    EXPECT_EQ(bare->UnlockedItems(), std::vector<int>{0});
    EXPECT_FALSE(SettingsStore::HasKey(ShopManager::SHOP_DATA_KEY));
}

TEST(ShopUnlock, AnUnlockedItemIsSavedSelectedAndKeptAcrossRuns) {
    engine::LogCapture log;
    ShopWorld w;
    w.shop->UnlockItem(w.Item(5));
    EXPECT_EQ(w.SavedItems(), "[0,5]");
    EXPECT_TRUE(w.Owned(5));
    EXPECT_TRUE(w.Selected(5));
    EXPECT_FALSE(w.Selected(0));
    EXPECT_EQ(ShopManager::CurrentItemIndex(), 5);
    EXPECT_EQ(BoardSkin(*w.scene.board.levelController), 5);
    EXPECT_TRUE(log.Contains(engine::LogChannel::Info, "ZestKit/SHOP: Shop prefab ID: 5"));
    // The chest bonus's way in does the same.
    w.shop->UnlockItemFree(w.Item(9));
    EXPECT_EQ(w.SavedItems(), "[0,5,9]");
    EXPECT_EQ(ShopManager::CurrentItemIndex(), 9);
    std::vector<int> locked;
    for (Zest::ShopItem* item : w.shop->GetNotUnlockedShopItems()) locked.push_back(item->Index());
    EXPECT_EQ(locked, (std::vector<int>{3, 4, 6, 7, 8, 10, 11}));

    w.Relaunch();
    EXPECT_EQ(w.shop->UnlockedItems(), (std::vector<int>{0, 5, 9}));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(w.Owned(i), i == 0 || i == 5 || i == 9) << i;
    EXPECT_TRUE(w.Selected(9));
    EXPECT_EQ(BoardSkin(*w.scene.board.levelController), 9);
}

TEST(ShopItemClicks, AnOwnedItemIsSelectedSilentlyAndALockedOneIgnored) {
    ShopWorld w([] { SaveItems("[0,5]"); });
    w.OpenShop();
    engine::LogCapture log;
    w.Tap(w.Item(6)->transform());
    w.world.RunFrames(2);
    EXPECT_EQ(ShopManager::CurrentItemIndex(), 0);
    EXPECT_TRUE(w.Selected(0));
    EXPECT_FALSE(log.Contains("Shop prefab ID"));
    EXPECT_EQ(BoardSkin(*w.scene.board.levelController), 0);

    w.Tap(w.Item(5)->transform());
    w.world.RunFrames(2);
    EXPECT_EQ(ShopManager::CurrentItemIndex(), 5);
    EXPECT_TRUE(w.Selected(5));
    EXPECT_FALSE(w.Selected(0));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Info, "ZestKit/SHOP: Shop prefab ID: 5"));
    EXPECT_EQ(BoardSkin(*w.scene.board.levelController), 5);
    EXPECT_EQ(w.Sounds("button"), 0);
}

TEST(ShopSocial, APressOnALockedItemOpensThePageAndGivesTheItemLaterOnUnscaledTime) {
    struct Case {
        int item;
        int presses;
        float delay;
        std::string saved;
        // The shop closed before the gift is due (its items switched off): the gift still comes.
        bool closeShop = false;
    };
    for (const Case& c : {Case{4, 2, 5, "[0,4,4]"}, Case{7, 1, 3, "[0,7]"}, Case{7, 1, 3, "[0,7]", true}}) {
        SCOPED_TRACE(c.item);
        ShopWorld w;
        w.OpenShop();
        const std::string url = c.item == 4 ? ZestGameConfig::FacebookURL() : ZestGameConfig::InstagramURL();
        // The game paused: the gift still comes.
        engine::Time::SetTimeScale(0);
        for (int i = 0; i < c.presses; ++i) {
            w.Tap(w.Social(c.item));
            w.world.RunSeconds(0.5);
        }
        EXPECT_EQ(w.OpenedUrls(), std::vector<std::string>(std::size_t(c.presses), url));
        EXPECT_EQ(w.Sounds("button"), c.presses);
        float waited = 0.5f * float(c.presses);
        if (c.closeShop) {
            engine::Time::SetTimeScale(1);
            ShopManager::SharedInstance()->Hide();
            w.world.RunSeconds(1);
            waited += 1;
            ASSERT_FALSE(w.Item(c.item)->gameObject()->activeInHierarchy());
        }
        w.world.RunSeconds(c.delay - waited - 0.2f);
        EXPECT_FALSE(w.Item(c.item)->IsUnlocked());
        w.world.RunSeconds(1.5);
        engine::Time::SetTimeScale(1);
        EXPECT_TRUE(w.Owned(c.item));
        EXPECT_TRUE(w.Selected(c.item));
        EXPECT_EQ(w.SavedItems(), c.saved);
        if (c.closeShop) w.OpenShop();
        // Owned, it shows its name where the gift's button was.
        EXPECT_FALSE(w.Social(c.item)->gameObject()->activeInHierarchy());
        EXPECT_TRUE(w.Item(c.item)->transform()->Find("txtName")->gameObject()->activeInHierarchy());

        w.Relaunch();
        EXPECT_TRUE(w.Owned(c.item));
        EXPECT_EQ(ShopManager::CurrentItemIndex(), c.item);
    }
}

TEST(ShopSocial, APressOnAnOwnedItemSelectsItAndOpensNoPage) {
    ShopWorld w([] { SaveItems("[0,4,7]"); });
    w.OpenShop();
    // Owned, they show their names, not the gift's buttons; a press where the button was selects.
    for (int i : {4, 7}) EXPECT_FALSE(w.Social(i)->gameObject()->activeInHierarchy()) << i;
    w.Tap(w.Social(7));
    EXPECT_EQ(ShopManager::CurrentItemIndex(), 7);
    EXPECT_TRUE(w.Selected(7));
    w.Tap(w.Social(4));
    EXPECT_EQ(ShopManager::CurrentItemIndex(), 4);
    EXPECT_FALSE(w.Selected(7));
    w.world.RunSeconds(6);
    EXPECT_TRUE(w.OpenedUrls().empty());
    EXPECT_EQ(w.SavedItems(), "[0,4,7]");
}

TEST(ShopRewardedVideo, CoinsOnlyForAFullWatch) {
    struct Case {
        const char* name;
        bool fill;
        std::optional<ShowOutcome> outcome;
        int gems;
    };
    for (const Case& c :
         {Case{"Watched", true, ShowOutcome::Watched, 350},
          Case{"ClosedEarly", true, ShowOutcome::Closed, 150}, Case{"NoVideo", false, std::nullopt, 150}}) {
        SCOPED_TRACE(c.name);
        ShopWorld w([] { SettingsStore::SetInt("GAME_GEM", 150); }, 540, 1170, c.fill);
        w.OpenShop();
        if (c.outcome) IronSource::Agent().QueueRewardedVideoShow(*c.outcome);
        engine::LogCapture log;
        w.Tap(w.shop->btnWatchRewardedVideo->transform());
        EXPECT_EQ(w.Sounds("button"), 1);
        EXPECT_EQ(w.NoticeShown(), !c.fill);
        EXPECT_EQ(log.Contains("RewardedVideo_Shop_Click"), c.fill);
        EXPECT_EQ(w.shop->btnWatchRewardedVideo->interactable, !c.fill);

        if (c.gems != 150) {
            ASSERT_TRUE(w.world.input->RunUntil([&] { return w.game->Gem() == c.gems; }, 60 * 30));
            // The balance is stored at once; the text counts up to it.
            w.world.RunSeconds(1);
            const int shown = std::stoi(w.shop->txtMoney->text);
            EXPECT_GT(shown, 150);
            EXPECT_LT(shown, c.gems);
            w.world.RunSeconds(1.5);
            EXPECT_TRUE(w.shop->btnUnlockRandom->interactable);
        } else {
            w.world.RunSeconds(15);
            EXPECT_FALSE(w.shop->btnUnlockRandom->interactable);
        }
        EXPECT_EQ(w.game->Gem(), c.gems);
        EXPECT_EQ(w.shop->txtMoney->text, std::to_string(c.gems));
        EXPECT_TRUE(w.shop->btnWatchRewardedVideo->interactable);
    }
}

// A watched video pays even when the shop is gone before the video answers.
TEST(ShopRewardedVideo, AWatchedVideoPaysWhenTheShopIsGoneBeforeItAnswers) {
    ShopWorld w([] { SettingsStore::SetInt("GAME_GEM", 150); });
    w.OpenShop();
    IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
    w.Tap(w.shop->btnWatchRewardedVideo->transform());
    engine::Destroy(w.shop->gameObject());
    w.shop = nullptr;
    ASSERT_TRUE(w.world.input->RunUntil([] { return Zest::PlayerProgress::Gem() == 350; }, 60 * 30));
    w.world.RunSeconds(3);
    EXPECT_EQ(Zest::PlayerProgress::Gem(), 350);
}

// What the shop changes reaches the progress owner's events, so every display listening there follows.
TEST(ShopProgress, DrawsVideosAndSelectionsAreAnnouncedByTheProgressOwner) {
    using Zest::PlayerProgress;
    ShopWorld w([] {
        SaveItems("[0,1,2,3,4,5,6,7,8,9,10]");
        SettingsStore::SetInt("GAME_GEM", 400);
    });
    std::vector<int> gems, selected;
    std::vector<std::vector<int>> owned;
    const int gemId = PlayerProgress::OnGemChanged.Subscribe([&](int v) { gems.push_back(v); });
    const int skinId = PlayerProgress::OnSelectedSkinChanged.Subscribe([&](int v) { selected.push_back(v); });
    const int ownedId =
        PlayerProgress::OnOwnedSkinsChanged.Subscribe([&](const std::vector<int>& v) { owned.push_back(v); });

    w.OpenShop();
    w.Tap(w.shop->btnUnlockRandom->transform());
    w.world.RunSeconds(2);  // one candidate: three steps and the rest on the winner
    IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
    w.Tap(w.shop->btnWatchRewardedVideo->transform());
    EXPECT_TRUE(w.world.input->RunUntil([&] { return gems.size() == 2; }, 60 * 30));
    w.Tap(w.Item(4)->transform());
    w.world.RunFrames(2);

    PlayerProgress::OnGemChanged.Unsubscribe(gemId);
    PlayerProgress::OnSelectedSkinChanged.Unsubscribe(skinId);
    PlayerProgress::OnOwnedSkinsChanged.Unsubscribe(ownedId);
    EXPECT_EQ(gems, (std::vector<int>{100, 300}));
    EXPECT_EQ(owned, (std::vector<std::vector<int>>{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}));
    EXPECT_EQ(selected, (std::vector<int>{11, 4}));
}

TEST(ShopSavedValues, DamagedOwnedListReadsAsTheFirstItemAndStaysUntilTheNextUnlock) {
    for (const std::string bad : {"broken", "[1,\"a\"]", "{\"a\":1}", "null", "[0,5"}) {
        SCOPED_TRACE(bad);
        engine::LogCapture log;
        ShopWorld w([&] { SaveItems(bad); });
        EXPECT_EQ(w.shop->UnlockedItems(), std::vector<int>{0});
        for (int i = 0; i < 12; ++i) EXPECT_EQ(w.Owned(i), i == 0) << i;
        int errors = 0;
        for (const std::string& line : log.Lines(engine::LogChannel::Error)) {
            if (line.find("ZestKit/SHOP") == std::string::npos) continue;
            ++errors;
            EXPECT_EQ(line.find(bad), std::string::npos) << line;
        }
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(w.SavedItems(), bad);
        w.OpenShop();
        EXPECT_EQ(w.SavedItems(), bad);

        w.shop->UnlockItem(w.Item(5));
        EXPECT_EQ(w.SavedItems(), "[0,5]");
    }
}

TEST(ShopSavedValues, ASelectedIndexOutsideTheCatalogueSelectsTheFirstItem) {
    for (int stored : {99, 12, -3}) {
        SCOPED_TRACE(stored);
        ShopWorld w([&] { SettingsStore::SetInt(ShopManager::CURRENT_ITEM_INDEX_KEY, stored); });
        EXPECT_EQ(ShopManager::CurrentItemIndex(), 0);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(w.Selected(i), i == 0) << i;
        // The board was built before the shop existed: it took the first skin too.
        EXPECT_EQ(BoardSkin(*w.scene.board.levelController), 0);
        EXPECT_FALSE(w.scene.board.levelController->Boxes().empty());
        w.OpenShop();
        w.shop->UnlockItem(w.Item(3));
        EXPECT_TRUE(w.Selected(3));
        EXPECT_FALSE(w.Selected(0));
    }
}

}  // namespace
}  // namespace shoptest
