#include "daily/DailyWinScreen.h"

#include <string>
#include <utility>

#include "kit/AfterSeconds.h"
#include "kit/ButtonSound.h"
#include "kit/SetShown.h"
#include "kit/SoundController.h"
#include "progress/PlayerProgress.h"
#include "rules/GameRules.h"
#include "screens/RewardedVideoButton.h"
#include "zest/ZestKit.h"

namespace Zest {

void DailyWinScreen::Awake() {
    if (container) container->backKeyWaysOut = {btnCollect};
    ButtonSound::Bind(btnCollect.get(), this, [this] { HandleOnButton_CollectClick(); });
    ButtonSound::Bind(btnWatchRewardVideo.get(), this, [this] { HandleOnButton_WatchRewardVideoClick(); });
    Reset();
}

void DailyWinScreen::Reset() {
    showCollect_.Stop();
    SetShown(btnCollect, false);
    if (btnWatchRewardVideo) btnWatchRewardVideo->interactable = true;
}

void DailyWinScreen::Show(const DailyStreak::Win& win, std::function<void()> callback) {
    SoundController::Play("level_win");
    if (container) container->Show();
    finishCallback = std::move(callback);
    shown = true;
    taken = false;
    coins = win.coins;
    // The video pays the day's coins once more, and only once.
    videoOffer =
        RewardedOffer(RewardedOffer::Kind::Daily, [paid = win.coins] { GameRules::PayDaily(paid, true); });

    if (txtStreak)
        txtStreak->text = std::to_string(win.streak) + (win.streak == 1 ? " day" : " days") + " in a row";
    if (txtBestStreak) txtBestStreak->text = "Best: " + std::to_string(win.best);
    if (txtReward) txtReward->text = "+" + std::to_string(coins);
    if (txtRewardByVideo) txtRewardByVideo->text = "+" + std::to_string(2 * coins);
    // The day's coins are in the balance already; they count up as they fly in.
    if (txtCurrentMoney) txtCurrentMoney->text = std::to_string(PlayerProgress::Gem() - coins);

    if (ZestKit::IsRewardedVideoAvailable()) {
        ZestKit::TrackCustomEvent(ShowEvent);
        SetShown(btnWatchRewardVideo, true);
        showCollect_.Stop();
        showCollect_ = StartRoutine(AfterSeconds(CollectDelay, [this] { SetShown(btnCollect, true); }));
    } else {
        SetShown(btnWatchRewardVideo, false);
        SetShown(btnCollect, true);
    }
}

void DailyWinScreen::HandleOnButton_CollectClick() {
    if (!shown || taken) return;
    taken = true;
    SetShown(btnCollect, false);
    videoOffer.Withdraw();
    if (btnWatchRewardVideo) btnWatchRewardVideo->interactable = false;
    if (moneyRunAnim && txtReward)
        moneyRunAnim->StartRoutine(
            moneyRunAnim->PlayCredited(coins, txtReward->transform()->position(), 0.7f, 20));
    HideAfter(2.0f);
}

void DailyWinScreen::HandleOnButton_WatchRewardVideoClick() {
    if (!shown || taken) return;
    engine::Handle<DailyWinScreen> self(this);
    const bool collectShown = Zest::IsShown(btnCollect);
    // Hidden before the request: a video failing at once shows it again.
    SetShown(btnCollect, false);
    const bool asked =
        RewardedVideoButton::Request(btnWatchRewardVideo, videoOffer, ClickEvent, [self](bool paid) {
            if (!self || !self->shown) return;
            if (!paid) {
                SetShown(self->btnCollect, true);
                return;
            }
            self->taken = true;
            // Both the win's coins and the video's are in the balance: they fly in together.
            if (self->moneyRunAnim && self->txtRewardByVideo)
                self->moneyRunAnim->StartRoutine(self->moneyRunAnim->PlayCredited(
                    2 * self->coins, self->txtRewardByVideo->transform()->position(), 0.7f, 40));
            self->HideAfter(2.5f);
        });
    if (!asked) {
        SetShown(btnCollect, collectShown);
        return;
    }
    showCollect_.Stop();
}

void DailyWinScreen::HideAfter(float seconds) {
    engine::Handle<DailyWinScreen> self(this);
    StartRoutine(AfterUnscaledSeconds(seconds, [self] {
        if (!self || !self->shown) return;
        self->shown = false;
        self->videoOffer.Withdraw();
        std::function<void()> callback = std::move(self->finishCallback);
        self->finishCallback = nullptr;
        auto then = [self, callback] {
            if (callback) callback();
            if (self) self->Reset();
        };
        if (self->container)
            self->container->Hide(then);
        else
            then();
    }));
}

}  // namespace Zest
