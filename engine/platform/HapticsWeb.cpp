#include "engine/platform/Haptics.h"

#include <emscripten.h>

EM_JS(int, ballsort_can_vibrate, (),
      { return typeof navigator != "undefined" && typeof navigator.vibrate == "function" ? 1 : 0; });
// Only once the player has touched the page: before that the browser refuses the pulse with an error on
// the console (the autoplay plays without a touch).
EM_JS(void, ballsort_vibrate, (int milliseconds), {
    if (!navigator.userActivation || navigator.userActivation.hasBeenActive) navigator.vibrate(milliseconds);
});

namespace engine {

// The browser's vibration where the page has one (phones' browsers mostly); SDL has no haptics there.
Haptics::~Haptics() = default;

bool Haptics::hasDevice() {
    if (!tried_) {
        tried_ = true;
        available_ = ballsort_can_vibrate() != 0;
    }
    return available_;
}

void Haptics::PlayMedium() {
    ++pulses_;
    if (hasDevice()) ballsort_vibrate(MediumMilliseconds);
}

}  // namespace engine
