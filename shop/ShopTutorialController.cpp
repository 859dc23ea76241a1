#include "shop/ShopTutorialController.h"

#include <memory>

#include "engine/tween/Tweens.h"
#include "kit/AfterSeconds.h"
#include "kit/SetShown.h"
#include "kit/SoundController.h"
#include "screens/RewardedVideoButton.h"
#include "shop/ShopManager.h"
#include "zest/ZestKit.h"

namespace Zest {

namespace {

constexpr float NoThanksDelay = 2.0f;
constexpr float SuccessMoveTime = 1.0f;
constexpr float SuccessScale = 1.2f;
constexpr float SuccessHideDelay = 2.5f;

}  // namespace

void ShopTutorialController::Awake() {
    if (container) container->backKeyWaysOut = {btnNoThanks};
    if (btnUnlockRewardVideo)
        btnUnlockRewardVideo->onClick.Subscribe(this, [this] { HandleOnButton_UnlockRewardVideoClick(); });
    if (btnNoThanks) btnNoThanks->onClick.Subscribe(this, [this] { HandleOnButton_NoThanksClick(); });
    SetShown(unlockSuccessParticle.get(), false);
}

void ShopTutorialController::Start() {
    if (!imgPromoShop) return;
    const engine::Vector2 pos = imgPromoShop->anchoredPosition();
    imgPromoshopOriginPos = {pos.x, pos.y, 0};
    imgPromoshopOriginSizeDelta = imgPromoShop->sizeDelta();
}

void ShopTutorialController::Show(ShopItem* itemToUnlock, std::function<void(bool)> finishCallback) {
    ZestKit::TrackCustomEvent("RewardedVideo_ShopTutorial_Show");
    this->finishCallback = std::move(finishCallback);
    this->itemToUnlock = itemToUnlock;

    SetShown(btnUnlockRewardVideo, true);
    SetShown(btnNoThanks, false);
    SetShown(unlockSuccessParticle.get(), false);

    if (imgPromoShop) {
        // A celebration still moving from the last showing must not carry on over the reset.
        engine::Tweens::Kill(imgPromoShop.get());
        imgPromoShop->SetAnchoredPosition({imgPromoshopOriginPos.x, imgPromoshopOriginPos.y});
        imgPromoShop->SetSizeDelta(imgPromoshopOriginSizeDelta);
    }
    isUnlockSuccess = false;
    // This showing's offer: its video unlocks the item once.
    engine::Handle<ShopTutorialController> self(this);
    unlockOffer = RewardedOffer(RewardedOffer::Kind::ShopTutorial, [self] {
        if (self) self->UnlockItemThenHide();
    });

    const int offered = itemToUnlock ? itemToUnlock->Index() : -1;
    for (int i = 0; i < static_cast<int>(shopItems.size()); ++i) SetShown(shopItems[i].get(), i == offered);

    enableNoThanks_.Stop();
    enableNoThanks_ = StartRoutine(AfterSeconds(NoThanksDelay, [this] { EnableButtonNoThanks(); }));
    if (container) container->Show(nullptr);
}

void ShopTutorialController::Hide() {
    engine::Handle<ShopTutorialController> self(this);
    auto then = [self] {
        if (!self) return;
        // Taken out first: the caller may open the offer again from its callback.
        auto callback = std::move(self->finishCallback);
        // A moved-from std::function is in an unspecified state, so it is emptied explicitly; a
        // second Hide then finds nothing to call.
        self->finishCallback = nullptr;
        if (callback) callback(self->isUnlockSuccess);
    };
    if (container)
        container->Hide(then);
    else
        then();
}

void ShopTutorialController::UnlockItemThenHide() {
    SoundController::Play("treasure_found");
    if (ShopManager* shop = ShopManager::SharedInstance()) shop->UnlockItem(itemToUnlock.get());
    SetShown(unlockSuccessParticle.get(), true);

    if (engine::RectTransform* panel = imgPromoShop.get()) {
        engine::Tweens::To(
            panel, [panel] { return panel->anchoredPosition().y; },
            [panel](float y) {
                panel->SetAnchoredPosition({panel->anchoredPosition().x, y});
            },
            0.0f, SuccessMoveTime);
        const engine::Vector2 grown = imgPromoshopOriginSizeDelta * SuccessScale;
        engine::Tweens::To(
            panel, [panel] { return engine::Vector3(panel->sizeDelta().x, panel->sizeDelta().y, 0); },
            [panel](engine::Vector3 s) {
                panel->SetSizeDelta({s.x, s.y});
            },
            engine::Vector3(grown.x, grown.y, 0), SuccessMoveTime);
    }
    isUnlockSuccess = true;

    StartRoutine(AfterUnscaledSeconds(SuccessHideDelay, [this] { Hide(); }));
}

void ShopTutorialController::EnableButtonNoThanks() {
    SetShown(btnNoThanks, true);
}

void ShopTutorialController::HandleOnButton_UnlockRewardVideoClick() {
    SoundController::Play("button");
    engine::Handle<ShopTutorialController> self(this);
    // An answer can come before the request returns (a show that fails at once); the buttons it brought
    // back must stay.
    auto answered = std::make_shared<bool>(false);
    const bool asked = RewardedVideoButton::Request(
        btnUnlockRewardVideo, unlockOffer, "RewardedVideo_ShopTutorial_Click", [self, answered](bool paid) {
            *answered = true;
            ShopTutorialController* offer = self.get();
            if (!offer) return;
            SetShown(offer->btnUnlockRewardVideo, !paid);
            SetShown(offer->btnNoThanks, !paid);
        });
    // No video: the notice is up, the offer stays as it is and the decline timer keeps running.
    if (!asked) return;
    enableNoThanks_.Stop();
    if (*answered) return;
    SetShown(btnUnlockRewardVideo, false);
    SetShown(btnNoThanks, false);
}

void ShopTutorialController::HandleOnButton_NoThanksClick() {
    SoundController::Play("button");
    Hide();
}

}  // namespace Zest
