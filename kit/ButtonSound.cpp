/*
 * Wraps a button's action in a click handler subscribed under its owner.
 */
#include "kit/ButtonSound.h"

#include <utility>

#include "kit/SoundController.h"

namespace Zest {

void ButtonSound::Bind(engine::Button* button, const engine::Object* owner, std::function<void()> action) {
    if (!button) return;
    button->onClick.Subscribe(owner, [action = std::move(action)] {
        SoundController::Play("button");
        // Calling an empty std::function throws, so a button bound without an action only plays
        // the sound.
        if (action) action();
    });
}

}  // namespace Zest
