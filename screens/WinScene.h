#pragma once
// The screen after a won level: praise, the coins held, and the reward taken plainly (the decline button,
// shown after a delay) or multiplied by a rewarded video. While it is open it chains the chest bonus, then
// the progress toward the next shop item (with its unlock offer when full) or the cross promotion.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "popups/PopupContainer.h"
#include "progress/PlayerProgress.h"
#include "rules/RewardedOffer.h"
#include "screens/MoneyRunningAnimation.h"
#include "screens/ShopAccess.h"

namespace Zest::CrossPromo::Canvas {
class CrossPromoButton;
}

namespace Zest {

class LevelController;

class WinScene : public engine::Script<WinScene> {
public:
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<WinScene> SharedInstance;
    static constexpr const char* IGNORE_SHOP_ITEMS_KEY = PlayerProgress::IGNORE_SHOP_ITEMS_KEY;

    engine::Handle<PopupContainer> container;
    engine::Handle<engine::Button> btnNoThanks;
    engine::Handle<engine::Text> TxtCheering;
    engine::Handle<engine::Button> BtnRetry;
    engine::Handle<engine::Button> btnWatchRewardVideo;
    engine::Handle<engine::Button> btnRate;
    engine::Handle<engine::Text> txtRewardPerLevel;
    engine::Handle<engine::Text> txtRewardByWatchReardedVideo;
    engine::Handle<engine::Text> txtRewardMultiply;
    engine::Handle<engine::Text> txtUnlockShopItemPercent;
    engine::Handle<MoneyRunningAnimation> moneyRunAnim;
    engine::Handle<engine::Text> txtCurrentMoney;
    // Copied for every visit of the chest bonus and destroyed after it.
    engine::Handle<engine::GameObject> chestTreasureTemplate;
    engine::Handle<engine::Slider> sliderProgress;
    engine::Handle<engine::GameObject> iconGift;
    engine::Handle<engine::GameObject> iconSmile;
    engine::Handle<CrossPromo::Canvas::CrossPromoButton> crossPromoButton;
    std::vector<engine::Handle<engine::GameObject>> stars;
    // The board whose stars the screen pops in; set by the game flow.
    engine::Handle<Zest::LevelController> levelController;
    // The locked items, free unlocks and the unlock offer; set by the game flow, handed to every chest copy.
    ShopAccess shop;

    // The replay asked for; the game flow replays the level (with an interstitial when allowed).
    engine::Event<> OnRetryClicked;

    std::vector<std::string> cheering{"Epic!",      "Impressive!", "Awesome!",   "Beautiful!", "Incredible!",
                                      "Wonderful!", "Marvelous!",  "Fantastic!", "Brilliant!"};

    // Shop items declined in the unlock offer, kept by PlayerProgress. A stored text that is not a JSON
    // array of ints reads as empty, with an error line, and stays until the next store.
    static std::vector<int> IgnoreShopItems();
    static void SetIgnoreShopItems(const std::vector<int>& value);

    // "x" and the video reward over the plain one, in whole times (250 over 20 is "x12").
    static std::string RewardMultiplyText(int rewardedVideoAmount, int rewardsPerLevel);
    // The progress toward the next item: the fill in percent, rounded up, and "%".
    static std::string UnlockPercentText(float progress);

    void Awake() override;

    void Show(std::function<void()> finishCallback);
    void Hide();
    void Reset();
    void EnableButtonNoThanks();
    void ShowChestTreasure(std::function<void(bool)> finishCallback);
    bool ShouldShowUnlockShopItem();
    std::optional<ShopAccess::Item> GetShopItem();
    void ShowUnlockShopItem(std::function<void(bool)> finishCallback);
    void ShowCrossPromo(std::function<void(bool)> finishCallback);

    void HandleOnButton_NoThanksClick();
    void HandleOnButton_RetryClicked();
    void HandleOnButton_WatchRewardVideoClick();
    void HandleOnButton_RateClick();

    bool IsShown() const { return shown; }
    // This visit's video offer (paid once; withdrawn by the decline and the close).
    const RewardedOffer& VideoOffer() const { return videoOffer; }

private:
    void ContinueChain();
    void HideOnce(bool runFinishCallback);

    std::function<void()> finishCallback;
    RewardedOffer videoOffer{RewardedOffer::Kind::WinScreen};
    // Open from Show until its fade-out has begun; a second hide of the same visit does nothing.
    bool shown = false;
    // Shows the decline 2 s into a visit; called off by a video request and by the close.
    engine::RoutineHandle enableNoThanks_;
};

}  // namespace Zest
