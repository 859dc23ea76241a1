#include "screens/ChestTreasureController.h"

#include <utility>

#include "kit/AfterSeconds.h"
#include "kit/ButtonSound.h"
#include "kit/SetShown.h"
#include "kit/SoundController.h"
#include "popups/BackKeyPanels.h"
#include "progress/PlayerProgress.h"
#include "screens/RewardedVideoButton.h"
#include "zest/ZestKit.h"

namespace Zest {

void ChestTreasureController::Awake() {
    BackKeyPanels::Register(
        this, [this] { return container.get(); },
        [this] {
            return std::vector<engine::Button*>{btnClose.get(), btnNoThanks.get()};
        });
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
    enableNoThanks_.Stop();
    showClose_.Stop();
    SetShown(container, true);
    SetShown(btnWatchRewardVideo, false);
    SetShown(btnNoThanks, false);
    SetShown(btnClose, false);

    if (txtGems) txtGems->text = std::to_string(PlayerProgress::Gem());

    opening = 0;
    SetShown(keysParent, true);
    for (auto& key : goKeys) SetShown(key, true);

    // The rules spend the keys held and fill the chests.
    const std::vector<ShopAccess::Item> locked = shop.LockedItems();
    std::vector<int> lockedIndices;
    for (const ShopAccess::Item& item : locked) lockedIndices.push_back(item.Index);
    bonus = ChestBonus::Open(int(chests.size()), lockedIndices);
    engine::Handle<ChestTreasureController> self(this);
    keysOffer = RewardedOffer(RewardedOffer::Kind::Chest, [self] {
        if (self) self->bonus.GiveVideoKeys();
    });

    auto itemOf = [&locked](std::optional<int> index) -> std::optional<ShopAccess::Item> {
        if (index)
            for (const ShopAccess::Item& item : locked)
                if (item.Index == *index) return item;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < chests.size(); ++i) {
        const ChestBonus::Chest& content = bonus.Chests()[i];
        if (chests[i]) chests[i]->Init(content.money, itemOf(content.item));
    }
    // Painted as the screen shows: the skin to win, else the coin.
    const std::optional<ShopAccess::Item> best = itemOf(bonus.BestRewardItem());
    if (imgBestReward) ShownArt::Of(imgBestReward.get())->SetPainter(best ? best->picture : bestRewardCoin);
}

void ChestTreasureController::Hide() {
    SetShown(container, false);
    keysOffer.Withdraw();
    // Handed back once, however many ways the screen was closed.
    if (auto callback = std::exchange(finishCallback, nullptr)) callback();
}

void ChestTreasureController::HandleOnChest_Clicked(ChestTreasureItem* chest) {
    int index = -1;
    for (std::size_t i = 0; i < chests.size(); ++i)
        if (chest && chests[i].get() == chest) index = int(i);
    // The rules spend the key and pay what the chest holds, once.
    const bool opened = bonus.OpenChest(index, [this](int item) {
        if (shop.UnlockItemFree) shop.UnlockItemFree(item);
    });
    if (!opened) return;
    const int chances = bonus.Chances();
    if (chances < int(goKeys.size())) SetShown(goKeys[std::size_t(chances)], false);
    SetShown(keysParent, chances > 0);

    ++opening;
    engine::Handle<ChestTreasureController> self(this);
    engine::Handle<ChestTreasureItem> shown(chest);
    chest->StartRoutine(chest->Open([self, shown] {
        if (self && shown) self->OnChestOpened(shown.get());
    }));
}

void ChestTreasureController::OnChestOpened(ChestTreasureItem* chest) {
    --opening;
    if (chest->Money() != -1) {
        // Paid when the chest was opened; the flight only shows the coins arriving.
        if (moneyRunAnim) {
            const engine::Vector3 at = chest->transform()->position();
            const float z =
                moneyRunAnim->coinTemplate ? moneyRunAnim->coinTemplate->transform()->position().z : 0;
            moneyRunAnim->StartRoutine(moneyRunAnim->PlayCredited(chest->Money(), {at.x, at.y, z},
                                                                  COIN_FLIGHT_TIME, COIN_FLIGHT_COINS));
        }
    } else if (chest->GetShopItem()) {
        SoundController::Play("treasure_found");
    }
    if (opening == 0) OfferNextStep();
}

void ChestTreasureController::OfferNextStep() {
    if (bonus.AllOpen()) {
        // Nothing left to open, whether keys are left or not.
        SetShown(btnNoThanks, false);
        SetShown(keysParent, false);
        engine::Handle<engine::Button> close = btnClose;
        showClose_ = StartRoutine(AfterUnscaledSeconds(CLOSE_DELAY, [close] { SetShown(close, true); }));
    } else if (bonus.WantsKeys()) {
        ZestKit::TrackCustomEvent("RewardedVideo_ChestTreasure_Show");
        SetShown(btnWatchRewardVideo, true);
        enableNoThanks_.Stop();
        enableNoThanks_ = StartRoutine(AfterSeconds(NOTHANKS_DELAY, [this] { EnableNothanksButton(); }));
    }
}

void ChestTreasureController::EnableNothanksButton() {
    SetShown(btnNoThanks, true);
}

void ChestTreasureController::HandleOnButton_WatchRewardVideoClick() {
    engine::Handle<ChestTreasureController> self(this);
    // Hidden before the request: a video that answers inside it (a show failing at once) shows both
    // again, and hiding them afterwards would leave no way out.
    const bool watchShown = Zest::IsShown(btnWatchRewardVideo), declineShown = Zest::IsShown(btnNoThanks);
    SetShown(btnWatchRewardVideo, false);
    SetShown(btnNoThanks, false);
    const bool asked = RewardedVideoButton::Request(btnWatchRewardVideo, keysOffer,
                                                    "RewardedVideo_ChestTreasure_Click", [self](bool paid) {
                                                        ChestTreasureController* screen = self.get();
                                                        if (!screen) return;
                                                        if (paid) {
                                                            // The rules have put three keys in hand.
                                                            for (auto& key : screen->goKeys)
                                                                SetShown(key, true);
                                                            SetShown(screen->keysParent, true);
                                                        } else {
                                                            SetShown(screen->btnWatchRewardVideo, true);
                                                            SetShown(screen->btnNoThanks, true);
                                                        }
                                                    });
    if (!asked) {
        // No video: the notice is up and the offer stays as it was.
        SetShown(btnWatchRewardVideo, watchShown);
        SetShown(btnNoThanks, declineShown);
        return;
    }
    enableNoThanks_.Stop();
}

}  // namespace Zest
