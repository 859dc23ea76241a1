#include "shop/ShopManager.h"

#include <algorithm>
#include <string>

#include "base/ZestLog.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/LevelController.h"
#include "kit/SoundController.h"
#include "popups/BackKeyPanels.h"
#include "progress/PlayerProgress.h"
#include "rules/GameRules.h"
#include "screens/RewardedVideoButton.h"

namespace Zest {

namespace {

// The draw and the list for other screens leave the first three (free) items out.
constexpr int FirstOfferedItem = 3;
constexpr float PickStepTime = 0.1f;
constexpr float PickWinnerTime = 0.5f;
constexpr float RewardCountUpTime = 2.0f;

}  // namespace

int ShopManager::CurrentItemIndex() {
    const int stored = PlayerProgress::StoredSkinIndex();
    if (stored < 0) return 0;
    // The catalogue of the running shop decides; before there is one (the board is built first), the ball
    // skins that ship decide, so the board never asks for a skin folder that does not exist.
    if (ShopManager* shop = SharedInstanceIfMade(); shop && !shop->shopItems.empty())
        return stored < static_cast<int>(shop->shopItems.size()) ? stored : 0;
    if (stored == 0) return 0;
    return engine::Resources::LoadAllPaths(LevelController::GetBallsFolder(stored)).empty() ? 0 : stored;
}

void ShopManager::SetCurrentItemIndex(int value) {
    PlayerProgress::SetSelectedSkin(value);
}

void ShopManager::Awake() {
    BackKeyPanels::Register(
        this, [this] { return content ? content->gameObject() : nullptr; },
        [this] { return std::vector<engine::Button*>{btnHome.get()}; });
    if (btnHome) btnHome->onClick.Subscribe(this, [this] { HandleOnButton_HomeClicked(); });
    if (btnUnlockRandom)
        btnUnlockRandom->onClick.Subscribe(this, [this] { HandleOnButton_UnlockRandomClicked(); });
    if (btnWatchRewardedVideo)
        btnWatchRewardedVideo->onClick.Subscribe(this,
                                                 [this] { HandleOnButton_WatchRewardedVideoClicked(); });
    Init();
}

void ShopManager::Init() {
    // Absent or damaged, the list reads as item 0 only; a damaged text stays stored until the next unlock.
    unlockedItems = PlayerProgress::OwnedSkins();

    for (int i = 0; i < static_cast<int>(shopItems.size()); ++i) {
        ShopItem* item = shopItems[i].get();
        if (!item) continue;
        const bool owned = std::find(unlockedItems.begin(), unlockedItems.end(), i) != unlockedItems.end();
        item->Init(i, owned);
        item->EnableMe = [this](int itemId) { EnableItem(itemId); };
        item->UnlockMeFree = [this](ShopItem* free) { UnlockItemFree(free); };
    }

    const int current = CurrentItemIndex();
    if (ShopItem* selected = ItemAt(current)) selected->Enable(true);

    if (txtUnlockPrice) txtUnlockPrice->text = std::to_string(GameRules::SkinPrice());
    if (txtRewardedVideoAmount) txtRewardedVideoAmount->text = std::to_string(GameRules::VideoCoins());

    HandleSelectedItem(current);
}

void ShopManager::Start() {
    if (auto* own = dynamic_cast<engine::RectTransform*>(transform()))
        screenWidth = own->rect().width;
    else if (content)
        screenWidth = content->rect().width;
    if (content) {
        // Parks the panel switched off, one screen width to the right, which is where Show slides
        // it in from and Hide sends it back to.
        content->gameObject()->SetActive(false);
        content->SetAnchoredPosition({screenWidth, 0});
    }
}

void ShopManager::Show() {
    if (txtMoney) txtMoney->text = std::to_string(PlayerProgress::Gem());
    SetButtonUnlockStatus();
    if (btnWatchRewardedVideo) btnWatchRewardedVideo->interactable = videoOffer.Live();
    if (imgPickItem && !isPicking) imgPickItem->gameObject()->SetActive(false);
    if (content) content->gameObject()->SetActive(true);
    SlideContentTo(0, false);
}

void ShopManager::Hide() {
    SlideContentTo(screenWidth, true);
}

void ShopManager::SlideContentTo(float x, bool hideWhenDone) {
    engine::RectTransform* panel = content.get();
    if (!panel) return;
    // A slide started while the other is still running replaces it, so a late end of a close cannot
    // switch off a panel that was opened again.
    slideTween.Kill();
    // The slide starts from the panel's present position, so reversing it halfway causes no jump;
    // the shorter way back still takes the full 0.3 seconds.
    slideTween = engine::Tweens::To(
        panel, [panel] { return panel->anchoredPosition().x; },
        [panel](float v) {
            panel->SetAnchoredPosition({v, panel->anchoredPosition().y});
        },
        x, SHOW_ANIM_TIME);
    if (hideWhenDone) slideTween.OnComplete([panel] { panel->gameObject()->SetActive(false); });
}

int ShopManager::IndexOf(const ShopItem* item) const {
    // Without this check a null item would match the first emptied slot and pass for a catalogue
    // entry.
    if (!item) return -1;
    for (int i = 0; i < static_cast<int>(shopItems.size()); ++i)
        if (shopItems[i].get() == item) return i;
    return -1;
}

// Null stands for both an index outside the catalogue and a slot whose item is gone.
ShopItem* ShopManager::ItemAt(int itemId) const {
    if (itemId < 0 || itemId >= static_cast<int>(shopItems.size())) return nullptr;
    return shopItems[itemId].get();
}

void ShopManager::UnlockItemFree(ShopItem* item) {
    UnlockItem(item);
}

void ShopManager::UnlockItem(ShopItem* item) {
    const int itemId = IndexOf(item);
    if (itemId < 0) {
        ZestLog::LogE(TAG, "The item to unlock is not in the catalogue.");
        return;
    }
    unlockedItems = GameRules::GrantSkin(itemId);
    ShowUnlocked(item, itemId);
}

void ShopManager::UnlockItemPaid(ShopItem* item) {
    const int itemId = IndexOf(item);
    if (itemId < 0) {
        ZestLog::LogE(TAG, "The item to unlock is not in the catalogue.");
        return;
    }
    // The price and the skin in one write; nothing when the coins no longer cover the price.
    if (!GameRules::BuySkin(itemId)) return;
    unlockedItems = PlayerProgress::OwnedSkins();
    if (txtMoney) txtMoney->text = std::to_string(PlayerProgress::Gem());
    ShowUnlocked(item, itemId);
}

void ShopManager::ShowUnlocked(ShopItem* item, int itemId) {
    item->Unlock(true);
    EnableItem(itemId);
}

void ShopManager::EnableItem(int itemId) {
    ShopItem* next = ItemAt(itemId);
    if (!next) {
        ZestLog::LogE(TAG, "No shop item " + std::to_string(itemId) + " to select.");
        return;
    }
    // The old mark is cleared while the saved index still names the previous item. Clearing before
    // setting also keeps the mark on when the selected item is chosen again.
    if (ShopItem* previous = ItemAt(CurrentItemIndex())) previous->Enable(false);
    next->Enable(true);
    SetCurrentItemIndex(itemId);
    HandleSelectedItem(itemId);
}

std::vector<ShopItem*> ShopManager::GetNotUnlockedShopItems() const {
    std::vector<ShopItem*> locked;
    // With 8 entries of which 0, 1, 2 and 5 are owned, the result is 3, 4, 6 and 7.
    for (std::size_t i = FirstOfferedItem; i < shopItems.size(); ++i)
        if (ShopItem* item = shopItems[i].get(); item && !item->IsUnlocked()) locked.push_back(item);
    return locked;
}

void ShopManager::SetButtonUnlockStatus() {
    if (!btnUnlockRandom) return;
    btnUnlockRandom->interactable = !isPicking && GameRules::CanPayDraw();
}

void ShopManager::HandleSelectedItem(int itemId) {
    if (!OnShopItemSelected.HasSubscribers()) return;
    ZestLog::Log(TAG, "Shop prefab ID: " + std::to_string(itemId));
    OnShopItemSelected.Invoke(itemId);
}

engine::Routine ShopManager::PickRandomItem(std::vector<ShopItem*> items,
                                            std::function<void(ShopItem*)> resultCallback) {
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        if (resultCallback) resultCallback(nullptr);
        co_return;
    }
    // The entries may go away while the frame moves over them.
    std::vector<engine::Handle<ShopItem>> candidates(items.begin(), items.end());
    auto moveFrameTo = [this](const engine::Handle<ShopItem>& item) {
        if (imgPickItem && item) imgPickItem->SetPosition(item->transform()->position());
    };

    if (imgPickItem) imgPickItem->gameObject()->SetActive(true);
    int highlight = 0;
    for (int step = 0; step < 3 * n; ++step) {
        moveFrameTo(candidates[highlight]);
        SoundController::Play("shop_tick");
        co_await engine::WaitForSeconds(PickStepTime);
        highlight = (highlight + 1) % n;
    }

    // The winner does not depend on where the frame stopped.
    const int winner = GameRules::DrawWinner(n);
    moveFrameTo(candidates[winner]);
    SoundController::Play("treasure_found");
    co_await engine::WaitForSeconds(PickWinnerTime);

    if (imgPickItem) imgPickItem->gameObject()->SetActive(false);
    if (resultCallback) resultCallback(candidates[winner].get());
}

void ShopManager::HandleOnButton_HomeClicked() {
    SoundController::Play("button");
    Hide();
}

void ShopManager::HandleOnButton_UnlockRandomClicked() {
    SoundController::Play("button");
    // One draw at a time: a second one would pay twice from a balance checked only once.
    if (isPicking) return;
    if (!GameRules::CanPayDraw()) return;
    if (btnUnlockRandom) btnUnlockRandom->interactable = false;

    std::vector<ShopItem*> candidates = GetNotUnlockedShopItems();
    isPicking = true;
    StartRoutine(PickRandomItem(std::move(candidates), [this](ShopItem* picked) {
        isPicking = false;
        if (picked) UnlockItemPaid(picked);
        SetButtonUnlockStatus();
    }));
}

void ShopManager::HandleOnButton_WatchRewardedVideoClicked() {
    SoundController::Play("button");
    engine::Handle<ShopManager> self(this);
    RewardedVideoButton::Request(
        btnWatchRewardedVideo, videoOffer, "RewardedVideo_Shop_Click", [self](bool paid) {
            // Paid by the rules the moment the video was watched, also when the shop has gone meanwhile; the
            // count-up only shows it.
            if (!paid) return;
            const int now = PlayerProgress::Gem();
            if (ShopManager* shop = self.get())
                shop->CountMoneyUp(now - RewardedOffer::Coins(RewardedOffer::Kind::Shop), now);
        });
}

void ShopManager::CountMoneyUp(int from, int to) {
    moneyShown = static_cast<float>(from);
    // Only the text is animated, cut to whole coins: going from 120 to 170 it climbs for two
    // seconds while the stored balance is 170 throughout.
    engine::Tweens::To(
        this, [this] { return moneyShown; },
        [this](float v) {
            moneyShown = v;
            if (txtMoney) txtMoney->text = std::to_string(static_cast<int>(v));
        },
        static_cast<float>(to), RewardCountUpTime);
    // Judged by the stored balance, so a draw that has just become affordable is offered before
    // the count-up finishes.
    SetButtonUnlockStatus();
}

}  // namespace Zest
