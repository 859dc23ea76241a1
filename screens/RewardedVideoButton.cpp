#include "screens/RewardedVideoButton.h"

#include <utility>

#include "popups/NoAdsPanel.h"
#include "zest/ZestKit.h"

namespace Zest {

bool RewardedVideoButton::Request(engine::Handle<engine::Button> button, const RewardedOffer& offer,
                                  const std::string& clickEvent, std::function<void(bool paid)> onResult) {
    RewardedOffer asked = offer;
    if (!asked.Live()) return false;
    const bool wasInteractable = button && button->interactable;
    if (button) button->interactable = false;
    const RewardedOffer::Asked result = asked.Request([button, asked, done = std::move(onResult)](bool paid) {
        // First, so that the asker's own answer may set the button otherwise.
        if (button) button->interactable = asked.Live();
        if (done) done(paid);
    });
    if (result == RewardedOffer::Asked::NoVideo) {
        if (button) button->interactable = wasInteractable;
        if (NoAdsPanel* notice = NoAdsPanel::SharedInstance()) notice->Show();
        return false;
    }
    if (result != RewardedOffer::Asked::Yes) return false;
    ZestKit::TrackCustomEvent(clickEvent);
    return true;
}

}  // namespace Zest
