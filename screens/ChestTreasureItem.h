#pragma once
// One chest of the chest bonus: closed, then opened with a burst to show coins or a shop item.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ShopAccess.h"

namespace Zest {

class ChestTreasureItem : public engine::Script<ChestTreasureItem> {
public:
    engine::Event<ChestTreasureItem*> OnChestClicked;

    engine::Handle<engine::GameObject> go3D;
    engine::Handle<engine::GameObject> explotion;
    engine::Handle<engine::GameObject> moneyGroup;
    engine::Handle<engine::GameObject> shopItemGroup;
    engine::Handle<engine::Text> txtWinMoney;
    engine::Handle<engine::Image> imgShopItem;

    void Awake() override;

    int Money() const { return money; }
    // The shop item inside, or none.
    const ShopAccess::Item* GetShopItem() const;
    bool IsOpened() const { return isOpened; }
    engine::Button* ChestButton() const { return chestButton.get(); }

    void Init(int money, std::optional<ShopAccess::Item> shopItem);
    engine::Routine Open(std::function<void()> finishCallback);
    void HandleOnButton_ChestTreasureClick();

private:
    // −1 when the chest holds the shop item.
    int money = 0;
    std::optional<ShopAccess::Item> shopItem;
    bool isOpened = false;
    engine::Handle<engine::Button> chestButton;
};

}  // namespace Zest
