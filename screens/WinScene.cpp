#include "screens/WinScene.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "base/CommonUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/LevelController.h"
#include "kit/AfterSeconds.h"
#include "kit/ButtonSound.h"
#include "kit/SetShown.h"
#include "kit/SoundController.h"
#include "progress/PlayerProgress.h"
#include "rules/GameRules.h"
#include "screens/ChestTreasureController.h"
#include "screens/RewardedVideoButton.h"
#include "zest/ZestAppRater.h"
#include "zest/ZestBehaviour.h"
#include "zest/ZestGameConfig.h"
#include "zest/ZestKit.h"
#include "zest/crosspromo/AssetModel.h"
#include "zest/crosspromo/canvas/CrossPromoButton.h"

namespace Zest {

// Integer division drops the remainder: 50 for a video against 20 per level reads "x2". A zero
// reward per level gives "x0" instead of dividing by zero.
std::string WinScene::RewardMultiplyText(int rewardedVideoAmount, int rewardsPerLevel) {
    return "x" + std::to_string(rewardsPerLevel != 0 ? rewardedVideoAmount / rewardsPerLevel : 0);
}

std::string WinScene::UnlockPercentText(float progress) {
    // Single-precision noise (3 / 5 x 100 comes out a hair above 60) must not turn an exact percent into
    // the next one.
    return std::to_string(int(std::ceil(progress * 100.0f - 1e-3f))) + "%";
}

std::vector<int> WinScene::IgnoreShopItems() {
    return PlayerProgress::IgnoredShopItems();
}

void WinScene::SetIgnoreShopItems(const std::vector<int>& value) {
    PlayerProgress::SetIgnoredShopItems(value);
}

void WinScene::Awake() {
    if (container) container->backKeyWaysOut = {btnNoThanks};
    if (txtRewardMultiply)
        txtRewardMultiply->text = RewardMultiplyText(GameRules::VideoCoins(), GameRules::LevelCoins());
    if (txtRewardByWatchReardedVideo)
        txtRewardByWatchReardedVideo->text = std::to_string(GameRules::VideoCoins());
    ButtonSound::Bind(btnNoThanks.get(), this, [this] { HandleOnButton_NoThanksClick(); });
    ButtonSound::Bind(btnWatchRewardVideo.get(), this, [this] { HandleOnButton_WatchRewardVideoClick(); });
    ButtonSound::Bind(btnRate.get(), this, [this] { HandleOnButton_RateClick(); });
    Reset();
}

void WinScene::Reset() {
    // A decline timer left from a visit closed by retry must not show the button on the next one.
    enableNoThanks_.Stop();
    SetShown(btnNoThanks, false);
    if (btnWatchRewardVideo) btnWatchRewardVideo->interactable = true;
    if (crossPromoButton) {
        crossPromoButton->gameObject()->SetActive(false);
        crossPromoButton->transform()->SetLocalEulerAngles({0, 0, 130});
    }
    ZestKit::HideCrossPromo();
    SetShown(iconGift, false);
    SetShown(iconSmile, false);
    for (const auto& star : stars) SetShown(star, false);
}

void WinScene::Show(std::function<void()> callback) {
    SoundController::Play("level_win");
    if (container) container->Show();
    finishCallback = std::move(callback);
    shown = true;
    // A fresh offer for this visit: it pays once.
    videoOffer = RewardedOffer(RewardedOffer::Kind::WinScreen);

    if (TxtCheering && !cheering.empty())
        TxtCheering->text = cheering[std::size_t(engine::Random::Range(0, int(cheering.size())))];
    if (txtCurrentMoney) txtCurrentMoney->text = std::to_string(PlayerProgress::Gem());

    // The stars the win sequence drew, popping in one after another.
    const int earned = levelController ? levelController->LevelStars : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::GameObject* star = stars[i].get();
        if (!star || int(i) >= earned) continue;
        star->SetActive(true);
        star->transform()->SetLocalScale({0, 0, 0});
        engine::Handle<engine::GameObject> popping(star);
        StartRoutine(AfterSeconds(0.3f + 0.15f * float(i), [popping] {
            if (popping)
                engine::Tweens::DOScale(popping->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
        }));
    }

    SetShown(btnWatchRewardVideo, false);
    SetShown(btnRate, false);
    if (ZestKit::IsRewardedVideoAvailable()) {
        ZestKit::TrackCustomEvent("RewardedVideo_WinScene_Show");
        SetShown(btnWatchRewardVideo, true);
    } else {
        SetShown(btnRate, true);
    }

    engine::Handle<WinScene> self(this);
    ShowChestTreasure([self](bool shown) {
        if (!self) return;
        // The chest paid over this screen: back in view, it shows the balance as stored now.
        if (shown && self->txtCurrentMoney)
            self->txtCurrentMoney->text = std::to_string(PlayerProgress::Gem());
        self->ContinueChain();
    });
    // One decline timer: a new showing starts its 2 s again.
    enableNoThanks_.Stop();
    enableNoThanks_ = StartRoutine(AfterSeconds(2, [this] { EnableButtonNoThanks(); }));
}

// Cross promotion follows at once when no shop step is due, or after an unlock offer has been
// answered. A progress bar or a missing item reports false, and the chain ends there.
void WinScene::ContinueChain() {
    engine::Handle<WinScene> self(this);
    if (ShouldShowUnlockShopItem()) {
        ShowUnlockShopItem([self](bool shownOffer) {
            if (self && shownOffer) self->ShowCrossPromo(nullptr);
        });
    } else {
        ShowCrossPromo(nullptr);
    }
}

void WinScene::EnableButtonNoThanks() {
    SetShown(btnNoThanks, true);
}

void WinScene::ShowChestTreasure(std::function<void(bool)> callback) {
    if (GameRules::ChestBonusDue()) {
        try {
            if (!chestTreasureTemplate) throw std::runtime_error("The chest screen template is missing.");
            engine::GameObject* copy = engine::Instantiate(chestTreasureTemplate.get());
            if (!copy) throw std::runtime_error("The chest screen could not be copied.");
            copy->SetActive(true);
            auto* chest = copy->GetComponentInChildren<ChestTreasureController>(true);
            if (!chest) {
                engine::Destroy(copy);
                throw std::runtime_error("The chest screen has no controller.");
            }
            engine::Handle<engine::GameObject> copyHandle(copy);
            chest->shop = shop;
            chest->Show([callback, copyHandle] {
                if (callback) callback(true);
                if (copyHandle) engine::Destroy(copyHandle.get());
                // Unused assets are released with their last user; there is nothing more to unload.
            });
            return;
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
    if (callback) callback(false);
}

namespace {

std::vector<int> Indices(const std::vector<ShopAccess::Item>& items) {
    std::vector<int> indices;
    for (const ShopAccess::Item& item : items) indices.push_back(item.Index);
    return indices;
}

}  // namespace

std::optional<ShopAccess::Item> WinScene::GetShopItem() {
    const std::vector<ShopAccess::Item> items = shop.LockedItems();
    const std::optional<int> chosen = GameRules::ShopItemToOffer(Indices(items));
    if (!chosen) return std::nullopt;
    for (const ShopAccess::Item& item : items)
        if (item.Index == *chosen) return item;
    return std::nullopt;
}

bool WinScene::ShouldShowUnlockShopItem() {
    return GameRules::ShouldShowUnlockShopItem(CommonUtils::InternetAvailable(), Indices(shop.LockedItems()));
}

void WinScene::ShowUnlockShopItem(std::function<void(bool)> callback) {
    const std::optional<ShopAccess::Item> item = GetShopItem();
    if (!item) {
        SetShown(iconSmile, true);
        if (callback) callback(false);
        return;
    }
    const GameRules::UnlockProgress progressStep = GameRules::NextUnlockProgress();
    if (progressStep.offerNow && shop.ShowUnlockOffer) {
        const int index = item->Index;
        shop.ShowUnlockOffer(index, [callback, index](bool isUnlockSuccess) {
            GameRules::UnlockOfferAnswered(index, isUnlockSuccess);
            if (callback) callback(true);
        });
        return;
    }

    SetShown(iconGift, true);
    const float from = progressStep.from;
    const float to = progressStep.to;
    auto progress = std::make_shared<float>(from);
    engine::Handle<WinScene> self(this);
    auto write = [self](float v) {
        if (!self) return;
        if (self->txtUnlockShopItemPercent) self->txtUnlockShopItemPercent->text = UnlockPercentText(v);
        if (self->sliderProgress) self->sliderProgress->SetValueWithoutNotify(v);
    };
    write(from);
    engine::Tweens::To(
        this, [progress] { return *progress; },
        [progress, write](float v) {
            *progress = v;
            write(v);
        },
        to, 1.0f)
        .OnComplete([write, to, callback] {
            write(to);
            if (callback) callback(false);
        });
}

// The button turns into view before the asset is known; its name is filled in on success. On
// failure the button is hidden again and the smile takes its place. If the screen is gone by then,
// the callback is not run.
void WinScene::ShowCrossPromo(std::function<void(bool)> callback) {
    if (!ZestBehaviour::GetGameConfig().EnableCrossPromo) {
        if (callback) callback(false);
        return;
    }
    if (crossPromoButton) {
        crossPromoButton->gameObject()->SetActive(true);
        engine::Tweens::DOLocalRotate(crossPromoButton->transform(), {0, 0, 0}, 0.5f);
    }
    engine::Handle<WinScene> self(this);
    ZestKit::ShowCrossPromo(
        [self, callback](const CrossPromo::AssetModel& asset) {
            if (!self) return;
            if (self->crossPromoButton) self->crossPromoButton->SetName(asset.game.name);
            if (callback) callback(true);
        },
        [self, callback] {
            if (!self) return;
            SetShown(self->iconSmile, true);
            SetShown(self->crossPromoButton, false);
            if (callback) callback(false);
        });
}

void WinScene::HandleOnButton_WatchRewardVideoClick() {
    engine::Handle<WinScene> self(this);
    // Hidden before the request: a video that answers inside it (a show failing at once) shows it again,
    // and hiding it afterwards would leave no way out.
    const bool declineShown = Zest::IsShown(btnNoThanks);
    SetShown(btnNoThanks, false);
    const bool asked = RewardedVideoButton::Request(
        btnWatchRewardVideo, videoOffer, "RewardedVideo_WinScene_Click", [self](bool paid) {
            if (!self || !self->shown) return;
            if (!paid) {
                SetShown(self->btnNoThanks, true);
                return;
            }
            // Paid by the rules already; the flight only shows the coins arriving.
            if (self->moneyRunAnim && self->txtRewardByWatchReardedVideo) {
                self->moneyRunAnim->StartRoutine(self->moneyRunAnim->PlayCredited(
                    GameRules::VideoCoins(), self->txtRewardByWatchReardedVideo->transform()->position(),
                    0.7f, 40));
            }
            self->StartRoutine(AfterUnscaledSeconds(2.5f, [self] {
                if (self) self->Hide();
            }));
        });
    if (!asked) {
        // No video: the notice is up and the offer stays as it was.
        SetShown(btnNoThanks, declineShown);
        return;
    }
    enableNoThanks_.Stop();
}

void WinScene::HandleOnButton_NoThanksClick() {
    SetShown(btnNoThanks, false);
    videoOffer.Withdraw();
    if (btnWatchRewardVideo) btnWatchRewardVideo->interactable = false;
    // The plain reward is paid by the move to the next level; the flight counts it up ahead of that.
    if (moneyRunAnim && txtRewardPerLevel)
        moneyRunAnim->StartRoutine(moneyRunAnim->Play(
            GameRules::LevelCoins(), txtRewardPerLevel->transform()->position(), true, 0.7f, 20));
    StartRoutine(AfterUnscaledSeconds(2.0f, [this] { Hide(); }));
}

void WinScene::HandleOnButton_RetryClicked() {
    SoundController::Play("button");
    // A replay keeps the level: the hand-back (which goes on to the next level) must not run as well.
    HideOnce(false);
    OnRetryClicked.Invoke();
}

void WinScene::HandleOnButton_RateClick() {
    AppRater::ZestAppRater::ForceShow();
}

void WinScene::Hide() {
    HideOnce(true);
}

void WinScene::HideOnce(bool runFinishCallback) {
    if (!shown) return;
    shown = false;
    videoOffer.Withdraw();
    std::function<void()> callback = runFinishCallback ? std::move(finishCallback) : nullptr;
    finishCallback = nullptr;
    engine::Handle<WinScene> self(this);
    auto then = [self, callback] {
        if (callback) callback();
        if (self) self->Reset();
    };
    if (container)
        container->Hide(then);
    else
        then();
}

}  // namespace Zest
