// The offer of one locked skin for a rewarded video, in the real scene with the shop behind it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "kit/SoundController.h"
#include "popups/NoAdsPanel.h"
#include "tests/app/shop/ShopWorld.h"

namespace shoptest {
namespace {

using sdk::mediation::ShowOutcome;
using Zest::ShopManager;

struct OfferWorld : ShopWorld {
    explicit OfferWorld(bool fill = true) : ShopWorld(nullptr, 540, 1170, fill) {
        scene.settings.soundController->OnSoundPlayed.Subscribe(
            [this](const std::string& name) { sounds.push_back(name); });
    }
    void Offer(int item) {
        offer->Show(Item(item), [this](bool unlocked) { results.push_back(unlocked); });
    }
    bool Shown(const engine::Handle<engine::Button>& b) const { return b->gameObject()->activeInHierarchy(); }
    bool Open() const { return offer->container->cvGroup->gameObject()->activeInHierarchy(); }

    std::vector<std::string> sounds;
    std::vector<bool> results;
};

TEST(ShopTutorial, DeclineAppearsAfterTwoSecondsUnlessTheVideoWasAskedFor) {
    for (bool pressVideo : {false, true}) {
        SCOPED_TRACE(pressVideo ? "video pressed" : "waiting");
        OfferWorld w;
        IronSource::Agent().SetRewardedVideoDuration(6);
        w.Offer(5);
        EXPECT_TRUE(w.Shown(w.offer->btnUnlockRewardVideo));
        EXPECT_FALSE(w.Shown(w.offer->btnNoThanks));
        w.world.RunSeconds(1);
        if (pressVideo) {
            w.Tap(w.offer->btnUnlockRewardVideo->transform());
            EXPECT_FALSE(w.Shown(w.offer->btnUnlockRewardVideo));
        }
        w.world.RunSeconds(0.8);
        EXPECT_FALSE(w.Shown(w.offer->btnNoThanks));
        w.world.RunSeconds(0.4);
        EXPECT_EQ(w.Shown(w.offer->btnNoThanks), !pressVideo);
        // Only the picture of the offered skin.
        for (std::size_t i = 0; i < w.offer->shopItems.size(); ++i)
            EXPECT_EQ(w.offer->shopItems[i]->activeSelf(), i == 5) << i;
    }
}

TEST(ShopTutorial, AFailedVideoBringsBothButtonsBackAtOnce) {
    for (ShowOutcome outcome : {ShowOutcome::Closed, ShowOutcome::Failed}) {
        OfferWorld w;
        w.Offer(6);
        w.world.RunSeconds(0.5);
        IronSource::Agent().QueueRewardedVideoShow(outcome);
        engine::LogCapture log;
        w.Tap(w.offer->btnUnlockRewardVideo->transform());
        EXPECT_TRUE(log.Contains("RewardedVideo_ShopTutorial_Click"));
        ASSERT_TRUE(w.world.input->RunUntil([&] { return w.Shown(w.offer->btnUnlockRewardVideo); }, 60 * 20));
        EXPECT_TRUE(w.Shown(w.offer->btnNoThanks));
        EXPECT_FALSE(w.Item(6)->IsUnlocked());
        EXPECT_TRUE(w.results.empty());
        EXPECT_TRUE(w.Open());
    }
}

TEST(ShopTutorial, AWatchedVideoUnlocksCelebratesAndClosesWithTrue) {
    OfferWorld w;
    const engine::Vector2 pos = w.offer->imgPromoShop->anchoredPosition();
    const engine::Vector2 size = w.offer->imgPromoShop->sizeDelta();
    engine::LogCapture log;
    w.Offer(8);
    EXPECT_TRUE(log.Contains("RewardedVideo_ShopTutorial_Show"));
    w.world.RunSeconds(0.5);
    IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
    w.Tap(w.offer->btnUnlockRewardVideo->transform());
    ASSERT_TRUE(w.world.input->RunUntil([&] { return w.Item(8)->IsUnlocked(); }, 60 * 30));

    EXPECT_EQ(w.sounds, (std::vector<std::string>{"button", "treasure_found"}));
    EXPECT_TRUE(w.Owned(8));
    EXPECT_TRUE(w.Selected(8));
    EXPECT_EQ(ShopManager::CurrentItemIndex(), 8);
    EXPECT_EQ(w.SavedItems(), "[0,8]");
    EXPECT_TRUE(w.offer->IsUnlockSuccess());
    EXPECT_TRUE(w.offer->unlockSuccessParticle->activeSelf());
    EXPECT_FALSE(w.Shown(w.offer->btnUnlockRewardVideo));
    EXPECT_FALSE(w.Shown(w.offer->btnNoThanks));

    w.world.RunSeconds(1.2);
    EXPECT_NEAR(w.offer->imgPromoShop->anchoredPosition().y, 0, 0.01);
    EXPECT_NEAR(w.offer->imgPromoShop->anchoredPosition().x, pos.x, 0.01);
    EXPECT_NEAR(w.offer->imgPromoShop->sizeDelta().x, size.x * 1.2f, 0.01);
    EXPECT_NEAR(w.offer->imgPromoShop->sizeDelta().y, size.y * 1.2f, 0.01);
    // Closes by itself 2.5 s after the unlock, then reports.
    w.world.RunSeconds(1.1);
    EXPECT_TRUE(w.results.empty());
    w.world.RunSeconds(0.8);
    EXPECT_EQ(w.results, std::vector<bool>{true});
    EXPECT_FALSE(w.Open());

    // A new showing starts from the laid-out picture.
    w.Offer(9);
    EXPECT_EQ(w.offer->imgPromoShop->anchoredPosition(), pos);
    EXPECT_EQ(w.offer->imgPromoShop->sizeDelta(), size);
    EXPECT_FALSE(w.offer->IsUnlockSuccess());
    EXPECT_FALSE(w.offer->unlockSuccessParticle->activeSelf());
}

TEST(ShopTutorial, DeclineReportsFalseAndLeavesTheShopAlone) {
    OfferWorld w;
    w.Offer(5);
    w.world.RunSeconds(2.2);
    w.Tap(w.offer->btnNoThanks->transform());
    EXPECT_EQ(w.sounds, std::vector<std::string>{"button"});
    w.world.RunSeconds(0.5);
    EXPECT_EQ(w.results, std::vector<bool>{false});
    EXPECT_FALSE(w.Open());
    EXPECT_FALSE(w.Item(5)->IsUnlocked());
    EXPECT_EQ(w.shop->UnlockedItems(), std::vector<int>{0});
    EXPECT_FALSE(engine::SettingsStore::HasKey(ShopManager::SHOP_DATA_KEY));
    EXPECT_EQ(ShopManager::CurrentItemIndex(), 0);
}

TEST(ShopTutorial, WithoutAVideoTheNoticeShowsOverTheOfferWhichStaysOpen) {
    OfferWorld w(false);
    w.Offer(5);
    w.world.RunSeconds(0.5);
    w.Tap(w.offer->btnUnlockRewardVideo->transform());
    EXPECT_EQ(w.sounds, std::vector<std::string>{"button"});
    EXPECT_TRUE(w.NoticeShown());
    EXPECT_TRUE(w.Shown(w.offer->btnUnlockRewardVideo));
    w.world.RunSeconds(0.5);
    // The notice is on top: its button takes the press.
    w.Tap(w.scene.settings.noAdsPanel->btnClose->transform());
    w.world.RunSeconds(0.5);
    EXPECT_FALSE(w.NoticeShown());
    EXPECT_EQ(w.sounds, (std::vector<std::string>{"button", "button"}));
    // The decline timer kept running.
    w.world.RunSeconds(0.6);
    EXPECT_TRUE(w.Shown(w.offer->btnNoThanks));
    EXPECT_TRUE(w.Open());
    EXPECT_TRUE(w.results.empty());
}

}  // namespace
}  // namespace shoptest
