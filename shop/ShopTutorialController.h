#pragma once
// The offer of one locked shop item for a rewarded video, opened by the win screen.
#include <functional>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupContainer.h"
#include "rules/RewardedOffer.h"
#include "shop/ShopItem.h"

namespace Zest {

class ShopTutorialController : public Singleton<ShopTutorialController> {
public:
    engine::Handle<PopupContainer> container;
    engine::Handle<engine::Button> btnUnlockRewardVideo;
    engine::Handle<engine::Button> btnNoThanks;
    engine::Handle<engine::GameObject> unlockSuccessParticle;
    engine::Handle<engine::RectTransform> imgPromoShop;
    // One picture per catalogue index; only the offered item's is shown.
    std::vector<engine::Handle<engine::GameObject>> shopItems;

    void Awake() override;
    void Start() override;

    // finishCallback(isUnlockSuccess) runs once, when the popup has closed.
    void Show(ShopItem* itemToUnlock, std::function<void(bool)> finishCallback);
    void Hide();
    void UnlockItemThenHide();
    void EnableButtonNoThanks();

    void HandleOnButton_UnlockRewardVideoClick();
    void HandleOnButton_NoThanksClick();

    bool IsUnlockSuccess() const { return isUnlockSuccess; }

private:
    std::function<void(bool)> finishCallback;
    engine::Handle<ShopItem> itemToUnlock;
    engine::Vector3 imgPromoshopOriginPos;
    engine::Vector2 imgPromoshopOriginSizeDelta;
    bool isUnlockSuccess = false;
    RewardedOffer unlockOffer{RewardedOffer::Kind::ShopTutorial};
    // Shows the decline 2 s into a showing; called off by a video request.
    engine::RoutineHandle enableNoThanks_;
};

}  // namespace Zest
