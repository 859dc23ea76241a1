#pragma once
// The screen after a won daily board: the streak, the best streak and the day's coins, which the win has
// paid already, taken as they are (the collect button) or doubled by a rewarded video. When the coins
// have flown in it fades out and hands back.
#include <functional>

#include "daily/DailyStreak.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "popups/PopupContainer.h"
#include "rules/RewardedOffer.h"
#include "screens/MoneyRunningAnimation.h"

namespace Zest {

class DailyWinScreen : public engine::Script<DailyWinScreen> {
public:
    static constexpr const char* ShowEvent = "RewardedVideo_DailyWin_Show";
    static constexpr const char* ClickEvent = "RewardedVideo_DailyWin_Click";
    // Seconds before the collect button shows while a video is on offer.
    static constexpr float CollectDelay = 2;

    engine::Handle<PopupContainer> container;
    engine::Handle<engine::Text> txtStreak;
    engine::Handle<engine::Text> txtBestStreak;
    // The coins paid; their flight starts here.
    engine::Handle<engine::Text> txtReward;
    // The coins with the video; the video's flight starts here.
    engine::Handle<engine::Text> txtRewardByVideo;
    engine::Handle<engine::Button> btnWatchRewardVideo;
    engine::Handle<engine::Button> btnCollect;
    engine::Handle<engine::Text> txtCurrentMoney;
    engine::Handle<MoneyRunningAnimation> moneyRunAnim;

    void Awake() override;

    // Opens on a win just recorded; `finishCallback` runs once, when the screen has faded out.
    void Show(const DailyStreak::Win& win, std::function<void()> finishCallback);
    bool IsShown() const { return shown; }
    const RewardedOffer& VideoOffer() const { return videoOffer; }

    void HandleOnButton_CollectClick();
    void HandleOnButton_WatchRewardVideoClick();

private:
    void Reset();
    void HideAfter(float seconds);

    std::function<void()> finishCallback;
    engine::RoutineHandle showCollect_;
    RewardedOffer videoOffer{RewardedOffer::Kind::Daily};
    int coins = 0;
    bool shown = false;
    // The coins are flying in (collected, or doubled): nothing more to choose in this visit.
    bool taken = false;
};

}  // namespace Zest
