/*
 * Runs one treasure chest: a tap is only reported, and the listener then starts Open, which plays
 * the burst, reveals the coins or the shop item set by Init and calls back at the end.
 */
#include "screens/ChestTreasureItem.h"

#include <string>
#include <utility>

#include "kit/SetShown.h"
#include "kit/SoundController.h"
#include "zest/ZestKit.h"

namespace Zest {

namespace {

// Both waits are in seconds; the finish callback comes after their sum, 0.9.
constexpr float BurstTime = 0.6f;
constexpr float RevealTime = 0.3f;

}  // namespace

void ChestTreasureItem::Awake() {
    chestButton = GetComponent<engine::Button>();
    if (chestButton) chestButton->onClick.Subscribe(this, [this] { HandleOnButton_ChestTreasureClick(); });
}

const ShopAccess::Item* ChestTreasureItem::GetShopItem() const {
    return shopItem ? &*shopItem : nullptr;
}

void ChestTreasureItem::Init(int amount, std::optional<ShopAccess::Item> item) {
    SetShown(moneyGroup, false);
    SetShown(shopItemGroup, false);
    isOpened = false;
    if (chestButton) chestButton->interactable = true;
    SetShown(go3D, true);
    money = amount;
    shopItem = std::move(item);
}

// The callback is taken by value so the coroutine frame owns it across both waits.
engine::Routine ChestTreasureItem::Open(std::function<void()> finishCallback) {
    ZestKit::PlayHaptic();
    isOpened = true;
    if (chestButton) chestButton->interactable = false;
    SoundController::Play("explosion");
    SetShown(explotion, true);
    SetShown(go3D, false);
    co_await engine::WaitForSeconds(BurstTime);

    // An amount other than -1 wins over a shop item, so an item chest needs -1 from Init.
    if (money != -1) {
        SetShown(moneyGroup, true);
        if (txtWinMoney) txtWinMoney->text = std::to_string(money);
    } else if (shopItem) {
        SetShown(shopItemGroup, true);
        if (imgShopItem) ShownArt::Of(imgShopItem.get())->SetPainter(shopItem->picture);
    }
    co_await engine::WaitForSeconds(RevealTime);

    if (finishCallback) finishCallback();
}

void ChestTreasureItem::HandleOnButton_ChestTreasureClick() {
    OnChestClicked.Invoke(this);
}

}  // namespace Zest
