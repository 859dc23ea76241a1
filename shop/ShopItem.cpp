#include "shop/ShopItem.h"

#include "engine/core/Engine.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Outline.h"
#include "kit/AfterSeconds.h"
#include "kit/SoundController.h"
#include "zest/ZestGameConfig.h"

namespace Zest {

namespace {

constexpr float FacebookGiftDelay = 5.0f;
constexpr float InstagramGiftDelay = 3.0f;

}  // namespace

ShownArt::Painter ShopItem::Picture() const {
    // A missing image and an image without ShownArt both give an empty painter, so callers must
    // test the result.
    const ShownArt* art = imgShopItem ? imgShopItem->GetComponent<ShownArt>() : nullptr;
    return art ? art->paint : nullptr;
}

void ShopItem::Init(int index, bool isUnlocked) {
    this->index = index;
    Unlock(isUnlocked);
}

void ShopItem::Unlock(bool isUnlocked) {
    this->isUnlocked = isUnlocked;
    if (panelLock) panelLock->SetActive(!isUnlocked);
    if (panelUnlock) panelUnlock->SetActive(isUnlocked);
}

void ShopItem::Enable(bool enable) {
    if (!panelUnlock) return;
    if (auto* outline = panelUnlock->GetComponent<engine::Outline>()) outline->SetEnabled(enable);
}

void ShopItem::HandleOnButton_ShopItemClicked() {
    // EnableMe is empty until the shop has set up its entries; a press before that is ignored.
    if (isUnlocked && EnableMe) EnableMe(index);
}

void ShopItem::HandleOnButton_FacebookClicked() {
    HandleSocialClicked(ZestGameConfig::FacebookURL(), FacebookGiftDelay);
}

void ShopItem::HandleOnButton_InstagramClicked() {
    HandleSocialClicked(ZestGameConfig::InstagramURL(), InstagramGiftDelay);
}

void ShopItem::HandleSocialClicked(const std::string& url, float giftDelay) {
    SoundController::Play("button");
    if (isUnlocked) {
        if (EnableMe) EnableMe(index);
        return;
    }
    engine::UrlOpener::Get().Open(url);
    // The visit is not checked: every press on a locked item schedules one more gift. Unscaled, so a
    // slowed game still hands it over on time; the engine's, so a closed shop (its items switched off)
    // still gets it; dropped with the item.
    engine::Handle<ShopItem> self(this);
    engine::Engine::Current().StartRoutine(AfterUnscaledSeconds(giftDelay, [self] {
        if (self && self->UnlockMeFree) self->UnlockMeFree(self.get());
    }));
}

}  // namespace Zest
