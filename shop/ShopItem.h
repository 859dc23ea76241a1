#pragma once
// One entry of the shop's catalogue: a ball skin, owned or locked, with the selection mark on its owned look.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "screens/ShownArt.h"

namespace Zest {

class ShopItem : public engine::Script<ShopItem> {
public:
    // Set by the shop: select the item with this index / give this item for free.
    std::function<void(int)> EnableMe;
    std::function<void(ShopItem*)> UnlockMeFree;

    // The owned look; its Outline component marks the selected item.
    engine::Handle<engine::GameObject> panelUnlock;
    engine::Handle<engine::GameObject> panelLock;
    // The item's picture, painted while shown by its ShownArt.
    engine::Handle<engine::Image> imgShopItem;

    // What paints the picture at a pixel size, for other screens (the chest bonus) to show it without the
    // shop ever opened; none when the layout gave the picture no painter.
    ShownArt::Painter Picture() const;

    int Index() const { return index; }
    bool IsUnlocked() const { return isUnlocked; }

    void Init(int index, bool isUnlocked);
    void Unlock(bool isUnlocked);
    void Enable(bool enable);

    // Bound to the entry's buttons by the screen layout.
    void HandleOnButton_ShopItemClicked();
    void HandleOnButton_FacebookClicked();
    void HandleOnButton_InstagramClicked();

private:
    void HandleSocialClicked(const std::string& url, float giftDelay);

    int index = 0;
    bool isUnlocked = false;
};

}  // namespace Zest
