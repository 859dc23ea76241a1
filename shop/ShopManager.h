#pragma once
// The shop: a panel sliding in from the right with the catalogue of ball skins, the paid random draw,
// coins for a rewarded video, and the owned and selected items kept in the saved progress.
#include <functional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/PlayerProgress.h"
#include "rules/RewardedOffer.h"
#include "shop/ShopItem.h"

namespace Zest {

class ShopManager : public Singleton<ShopManager> {
public:
    static constexpr const char* TAG = "SHOP";
    static constexpr float SHOW_ANIM_TIME = 0.3f;
    static constexpr const char* SHOP_DATA_KEY = PlayerProgress::SHOP_DATA_KEY;
    static constexpr const char* CURRENT_ITEM_INDEX_KEY = PlayerProgress::CURRENT_ITEM_INDEX_KEY;

    // Raised with the item index whenever an item becomes selected.
    engine::Event<int> OnShopItemSelected;

    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::Transform> imgPickItem;
    engine::Handle<engine::Text> txtMoney;
    engine::Handle<engine::Text> txtUnlockPrice;
    engine::Handle<engine::Text> txtRewardedVideoAmount;
    engine::Handle<engine::Button> btnWatchRewardedVideo;
    engine::Handle<engine::Button> btnUnlockRandom;
    engine::Handle<engine::Button> btnHome;
    // The catalogue; an item's index is its position here.
    std::vector<engine::Handle<ShopItem>> shopItems;

    // The selected item, read from and written to the saved progress on every access. A stored index
    // outside the catalogue reads as 0.
    static int CurrentItemIndex();
    static void SetCurrentItemIndex(int value);

    void Awake() override;
    void Start() override;

    void Show();
    void Hide();
    void UnlockItemFree(ShopItem* item);
    void UnlockItem(ShopItem* item);
    void UnlockItemPaid(ShopItem* item);
    void EnableItem(int itemId);
    // The locked items from position 3 on, in catalogue order.
    std::vector<ShopItem*> GetNotUnlockedShopItems() const;
    void SetButtonUnlockStatus();
    void HandleSelectedItem(int itemId);
    engine::Routine PickRandomItem(std::vector<ShopItem*> items,
                                   std::function<void(ShopItem*)> resultCallback);

    void HandleOnButton_HomeClicked();
    void HandleOnButton_UnlockRandomClicked();
    void HandleOnButton_WatchRewardedVideoClicked();

    // Owned indices in the order obtained (an index may appear twice).
    const std::vector<int>& UnlockedItems() const { return unlockedItems; }
    // A random draw is running (its button stays off until it ends).
    bool IsPicking() const { return isPicking; }

private:
    void Init();
    int IndexOf(const ShopItem* item) const;
    ShopItem* ItemAt(int itemId) const;
    // An item just owned: its look, and selected at once.
    void ShowUnlocked(ShopItem* item, int itemId);
    void SlideContentTo(float x, bool hideWhenDone);
    // Counts the shop's coin text from one balance up to another (the balance itself is already stored).
    void CountMoneyUp(int from, int to);

    std::vector<int> unlockedItems;
    float screenWidth = 0;
    bool isPicking = false;
    engine::Tween slideTween;
    float moneyShown = 0;
    RewardedOffer videoOffer{RewardedOffer::Kind::Shop};
};

}  // namespace Zest
