#pragma once
// The one way a button of the game asks for a rewarded video: when none is ready the no-video notice
// shows and nothing else happens; otherwise the button is made non-interactable while the video runs,
// the video is shown, the design event is sent, and when the video has answered the result callback runs
// and the button (if it still exists) is interactable again - unless the video paid a reward that the
// button must not offer twice (keepDisabledOnSuccess).
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Zest {

class RewardedVideoButton {
public:
    // Returns whether a video was asked for (false: none was ready and the notice is showing).
    static bool Request(engine::Handle<engine::Button> button, const std::string& clickEvent,
                        std::function<void(bool success)> onResult, bool keepDisabledOnSuccess = false);
};

}  // namespace Zest
