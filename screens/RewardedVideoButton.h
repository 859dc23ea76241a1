#pragma once
// The one way a button of the game asks for a rewarded video, through the rules' offer: when the offer is
// not live nothing happens; when no video is ready the no-video notice shows; otherwise the button is made
// non-interactable while the video runs, the video is shown, the design event is sent, and when the video
// has answered (the rules have paid what it earned) the button (if it still exists) follows the offer,
// interactable again exactly when the offer is live again, and then the result callback runs.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "rules/RewardedOffer.h"

namespace Zest {

class RewardedVideoButton {
public:
    // Returns whether a video was asked for (false: not on offer, or none was ready and the notice shows).
    static bool Request(engine::Handle<engine::Button> button, const RewardedOffer& offer,
                        const std::string& clickEvent, std::function<void(bool paid)> onResult);
};

}  // namespace Zest
