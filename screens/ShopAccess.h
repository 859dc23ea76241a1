#pragma once
// What the win screen and the chest bonus need of the shop, which sits above the screens: the locked items
// in the shop's order with their pictures, a free unlock, and the unlock offer. The game flow fills it in;
// a screen left without it sees no locked item and offers nothing. Plain functions, so a copied screen
// (the chest bonus is copied for every visit) keeps them.
#include <functional>
#include <memory>
#include <vector>

#include "screens/ShownArt.h"

namespace Zest {

class ShopAccess {
public:
    // One locked shop item as the screens see it: its picture is painted by whoever shows it, at the size
    // shown (ShownArt), so a screen shows it though the shop was never opened.
    struct Item {
        int Index = 0;
        ShownArt::Painter picture;
    };

    std::function<std::vector<Item>()> GetNotUnlockedShopItems;
    std::function<void(int index)> UnlockItemFree;
    // The unlock offer for the item; reports whether the item was unlocked.
    std::function<void(int index, std::function<void(bool isUnlockSuccess)> finishCallback)> ShowUnlockOffer;

    std::vector<Item> LockedItems() const {
        return GetNotUnlockedShopItems ? GetNotUnlockedShopItems() : std::vector<Item>{};
    }
};

}  // namespace Zest
