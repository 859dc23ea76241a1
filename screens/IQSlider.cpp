/*
 * Shows the slider's value as a caption each frame and starts the video when the space key is
 * released. The key listener only records the frame, and Update acts on it.
 */
#include "screens/IQSlider.h"

#include <SDL_keycode.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Zest {

void IQSlider::Awake() {
    // The polled key state has no release of its own: remember the frame of the last one.
    _keyListenerId = engine::Input::Get().AddKeyListener([this](const engine::KeyEvent& e) {
        if (e.phase == engine::KeyPhase::Up && e.key == SDLK_SPACE)
            _spaceReleasedFrame = engine::Time::frameCount();
    });
}

void IQSlider::Update() {
    // Compares frames, so several releases within one frame start the video once.
    if (_spaceReleasedFrame == engine::Time::frameCount() && video) video();
    if (engine::Text* text = txtIQ.get(); text && iqSlider)
        text->text = "IQ = " + std::to_string(static_cast<long long>(std::trunc(iqSlider->value())));
}

void IQSlider::OnDestroy() {
    // At shutdown the engine may already be gone, and the listener with it.
    if (!_keyListenerId || !engine::Engine::HasCurrent()) return;
    if (auto* input = engine::Engine::Current().FindService<engine::Input>())
        input->RemoveKeyListener(_keyListenerId);
    _keyListenerId = 0;
}

}  // namespace Zest
