#include "screens/ChestTreasureController.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "kit/BackKeyPanels.h"
#include "kit/ButtonSound.h"
#include "kit/SetShown.h"
#include "kit/SoundController.h"
#include "progress/PlayerProgress.h"
#include "screens/RewardedVideoButton.h"
#include "zest/ZestGameConfig.h"
#include "zest/ZestKit.h"

namespace Zest {

void ChestTreasureController::Awake() {
    BackKeyPanels::Register(
        this, [this] { return container.get(); },
        [this] { return std::vector<engine::Button*>{btnClose.get(), btnNoThanks.get()}; });
    // A fresh copy of the screen: the buttons' and chests' events start empty, so bind them here.
    ButtonSound::Bind(btnWatchRewardVideo.get(), this, [this] { HandleOnButton_WatchRewardVideoClick(); });
    for (engine::Button* b : {btnNoThanks.get(), btnClose.get()})
        ButtonSound::Bind(b, this, [this] { Hide(); });
    SetShown(container, false);
    for (auto& chest : chests)
        if (chest)
            chest->OnChestClicked.Subscribe(this, [this](ChestTreasureItem* c) { HandleOnChest_Clicked(c); });
}

void ChestTreasureController::Show(std::function<void()> callback) {
    finishCallback = std::move(callback);
    CancelInvoke(ENABLE_NOTHANKS);
    engine::Tweens::Kill(this);
    SetShown(container, true);
    SetShown(btnWatchRewardVideo, false);
    SetShown(btnNoThanks, false);
    SetShown(btnClose, false);

    if (txtGems) txtGems->text = std::to_string(PlayerProgress::Gem());

    chances = CHANCES;
    unlockedItems = 0;
    opening = 0;
    // The keys are spent the moment the screen opens.
    PlayerProgress::SetChestTreasureKeys(0);

    SetShown(keysParent, true);
    for (auto& key : goKeys) SetShown(key, true);

    const std::vector<ShopAccess::Item> locked = shop.LockedItems();
    std::optional<ShopAccess::Item> item;
    if (!locked.empty()) item = locked[std::size_t(engine::Random::Range(0, int(locked.size())))];

    int reserved = -1;
    if (item && !chests.empty()) {
        reserved = engine::Random::Range(0, int(chests.size()));
        if (chests[std::size_t(reserved)]) chests[std::size_t(reserved)]->Init(-1, item);
    }
    // Painted as the screen shows: the skin to win, else the coin.
    if (imgBestReward)
        ShownArt::Of(imgBestReward.get())->SetPainter(reserved >= 0 ? item->picture : bestRewardCoin);

    const int price = ZestGameConfig::ShopUnlockItemPrice;
    for (std::size_t i = 0; i < chests.size(); ++i) {
        if (int(i) == reserved || !chests[i]) continue;
        chests[i]->Init(engine::Random::Range(price / 30, price / 10), std::nullopt);
    }
}

void ChestTreasureController::Hide() {
    SetShown(container, false);
    // Handed back once, however many ways the screen was closed.
    if (auto callback = std::exchange(finishCallback, nullptr)) callback();
}

void ChestTreasureController::HandleOnChest_Clicked(ChestTreasureItem* chest) {
    if (!chest || chances - 1 < 0) return;
    chances -= 1;
    unlockedItems += 1;
    if (chances < int(goKeys.size())) SetShown(goKeys[std::size_t(chances)], false);
    SetShown(keysParent, chances > 0);

    ++opening;
    engine::Handle<ChestTreasureController> self(this);
    engine::Handle<ChestTreasureItem> opened(chest);
    chest->StartRoutine(chest->Open([self, opened] {
        if (self && opened) self->OnChestOpened(opened.get());
    }));
}

void ChestTreasureController::OnChestOpened(ChestTreasureItem* chest) {
    --opening;
    if (chest->Money() != -1) {
        // Found, so kept at once; the flight only shows the coins arriving.
        PlayerProgress::AddGem(chest->Money());
        if (moneyRunAnim) {
            const engine::Vector3 at = chest->transform()->position();
            const float z =
                moneyRunAnim->coinTemplate ? moneyRunAnim->coinTemplate->transform()->position().z : 0;
            moneyRunAnim->StartRoutine(moneyRunAnim->PlayCredited(chest->Money(), {at.x, at.y, z},
                                                                  COIN_FLIGHT_TIME, COIN_FLIGHT_COINS));
        }
    } else if (const ShopAccess::Item* item = chest->GetShopItem()) {
        SoundController::Play("treasure_found");
        if (shop.UnlockItemFree) shop.UnlockItemFree(item->Index);
    }
    if (opening == 0) OfferNextStep();
}

void ChestTreasureController::OfferNextStep() {
    if (unlockedItems >= int(chests.size())) {
        // Nothing left to open, whether keys are left or not.
        SetShown(btnNoThanks, false);
        SetShown(keysParent, false);
        engine::Handle<engine::Button> close = btnClose;
        engine::Tweens::DelayedCall(
            this, CLOSE_DELAY, [close] { SetShown(close, true); }, true);
    } else if (chances == 0) {
        ZestKit::TrackCustomEvent("RewardedVideo_ChestTreasure_Show");
        SetShown(btnWatchRewardVideo, true);
        Invoke(ENABLE_NOTHANKS, NOTHANKS_DELAY, [this] { EnableNothanksButton(); });
    }
}

void ChestTreasureController::EnableNothanksButton() {
    SetShown(btnNoThanks, true);
}

void ChestTreasureController::HandleOnButton_WatchRewardVideoClick() {
    engine::Handle<ChestTreasureController> self(this);
    const bool asked = RewardedVideoButton::Request(btnWatchRewardVideo, "RewardedVideo_ChestTreasure_Click",
                                                    [self](bool success) {
                                                        ChestTreasureController* screen = self.get();
                                                        if (!screen) return;
                                                        if (success) {
                                                            screen->chances = CHANCES;
                                                            for (auto& key : screen->goKeys)
                                                                SetShown(key, true);
                                                            SetShown(screen->keysParent, true);
                                                        } else {
                                                            SetShown(screen->btnWatchRewardVideo, true);
                                                            SetShown(screen->btnNoThanks, true);
                                                        }
                                                    });
    if (!asked) return;
    SetShown(btnWatchRewardVideo, false);
    CancelInvoke(ENABLE_NOTHANKS);
    SetShown(btnNoThanks, false);
}

}  // namespace Zest
