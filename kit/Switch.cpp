/*
 * Turns a button press into a value change, moves the knob and recolours the track by tweens, and
 * reports the new value. A press goes through the click handler, which calls SetIsOn and then
 * raises the event. _isAnimating holds back further presses, but not calls to SetIsOn from code.
 */
#include "kit/Switch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "kit/SoundController.h"

namespace Zest {

using engine::Color;
using engine::Ease;
using engine::Image;
using engine::RectTransform;

void Switch::Awake() {
    _btnSwitch = GetComponent<engine::Button>();
    if (auto* button = _btnSwitch.get())
        button->onClick.Subscribe(this, [this] { HandleOnButton_SwitchClick(); });
}

void Switch::HandleOnButton_SwitchClick() {
    if (_isAnimating) return;
    SoundController::Play("button");
    SetIsOn(!isOn);
    OnChangedValue.Invoke(isOn);
}

void Switch::SetIsOn(bool value) {
    // Changes before the tweens start, so IsOn gives the new value while the knob is still on its
    // way.
    isOn = value;
    // Without a knob _isAnimating is never set, and presses are then not held back.
    if (RectTransform* knob = imgCheckmark.get()) {
        _isAnimating = true;
        engine::Tweens::DOAnchorPosX(knob, value ? onPosX : offPosX, SWITCH_DURATION)
            .SetEase(Ease::OutQuart)
            // The knob may outlive the switch.
            .OnComplete([self = engine::Handle<Switch>(this)] {
                if (Switch* s = self.get()) s->_isAnimating = false;
            });
    }
    if (Image* track = imgBackground.get()) {
        engine::Tweens::DOColor(track, value ? bgColorOn : bgColorOff, SWITCH_DURATION)
            .SetEase(Ease::OutQuart);
    }
}

}  // namespace Zest
