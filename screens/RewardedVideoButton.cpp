/*
 * Takes one video request through availability, button lock and video, and lets the video's answer
 * decide whether the button is unlocked.
 */
#include "screens/RewardedVideoButton.h"

#include <utility>

#include "kit/NoAdsPanel.h"
#include "zest/ZestKit.h"

namespace Zest {

bool RewardedVideoButton::Request(engine::Handle<engine::Button> button, const std::string& clickEvent,
                                  std::function<void(bool success)> onResult, bool keepDisabledOnSuccess) {
    if (!ZestKit::IsRewardedVideoAvailable()) {
        if (NoAdsPanel* notice = NoAdsPanel::SharedInstance()) notice->Show();
        return false;
    }
    if (button) button->interactable = false;
    ZestKit::ShowRewardedVideo([button, done = std::move(onResult), keepDisabledOnSuccess](bool success) {
        if (done) done(success);
        // Only a success with keepDisabledOnSuccess leaves the button locked. The unlock comes
        // after the callback, which therefore still runs with the button disabled.
        if (button && !(success && keepDisabledOnSuccess)) button->interactable = true;
    });
    ZestKit::TrackCustomEvent(clickEvent);
    return true;
}

}  // namespace Zest
