#pragma once
// The chest bonus: three keys open chests holding coins or, while any is locked, one shop item; a rewarded
// video gives three more keys. The win screen copies this screen from a template for every visit.
#include <functional>
#include <memory>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/ChestBonus.h"
#include "rules/RewardedOffer.h"
#include "screens/ChestTreasureItem.h"
#include "screens/MoneyRunningAnimation.h"
#include "screens/ShopAccess.h"
#include "screens/ShownArt.h"

namespace Zest {

class ChestTreasureController : public Singleton<ChestTreasureController> {
public:
    static constexpr int CHANCES = ChestBonus::CHANCES;
    // The decline's delay (game time) and the close button's (unscaled), seconds.
    static constexpr float NOTHANKS_DELAY = 2;
    static constexpr float CLOSE_DELAY = 2;
    // The flight of the coins found in a chest.
    static constexpr float COIN_FLIGHT_TIME = 0.7f;
    static constexpr int COIN_FLIGHT_COINS = 20;

    engine::Handle<engine::GameObject> container;
    engine::Handle<engine::Button> btnWatchRewardVideo;
    engine::Handle<engine::Button> btnNoThanks;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Text> txtGems;
    engine::Handle<engine::Image> imgBestReward;
    // The best reward's picture when no shop item is left to win.
    ShownArt::Painter bestRewardCoin;
    std::vector<engine::Handle<ChestTreasureItem>> chests;
    engine::Handle<engine::GameObject> keysParent;
    std::vector<engine::Handle<engine::GameObject>> goKeys;
    engine::Handle<MoneyRunningAnimation> moneyRunAnim;
    // The locked items and the free unlock; the win screen hands over its own before each visit.
    ShopAccess shop;

    void Awake() override;

    void Show(std::function<void()> finishCallback);
    void Hide();
    void HandleOnChest_Clicked(ChestTreasureItem* chest);
    void HandleOnButton_WatchRewardVideoClick();
    void EnableNothanksButton();

    int Chances() const { return bonus.Chances(); }
    int UnlockedItems() const { return bonus.OpenedCount(); }
    // What the rules dealt and paid on this visit.
    const ChestBonus& Bonus() const { return bonus; }

private:
    void OnChestOpened(ChestTreasureItem* chest);
    // Once every chest that was opening has shown what it holds: the video offer when the keys are
    // spent, or the close button when nothing is left to open.
    void OfferNextStep();

    ChestBonus bonus;
    // Three more keys for a video, on offer each time the keys run out while chests are closed.
    RewardedOffer keysOffer{RewardedOffer::Kind::Chest};
    // Chests between the tap and the end of their reveal.
    int opening = 0;
    std::function<void()> finishCallback;
    // The waits for the decline and the close button; a new visit calls off those of the last.
    engine::RoutineHandle enableNoThanks_;
    engine::RoutineHandle showClose_;
};

}  // namespace Zest
