#pragma once
// An on/off toggle: a knob that slides along a track whose colour follows the value. The switch's own
// button flips it; presses while the knob slides are ignored, so a quick double press flips it once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Zest {

class Switch : public engine::Script<Switch> {
public:
    static constexpr float SWITCH_DURATION = 0.4f;

    // After the player flipped the switch, with the new value; never for a value set from code.
    engine::Event<bool> OnChangedValue;

    engine::Handle<engine::RectTransform> imgCheckmark;
    engine::Handle<engine::Image> imgBackground;
    engine::Color bgColorOn = engine::Color::white();
    engine::Color bgColorOff = engine::Color::white();
    float onPosX = 0;
    float offPosX = 0;

    void Awake() override;

    bool IsOn() const { return isOn; }
    // Slides the knob and recolours the track over SWITCH_DURATION.
    void SetIsOn(bool value);
    bool IsAnimating() const { return _isAnimating; }

private:
    void HandleOnButton_SwitchClick();

    engine::Handle<engine::Button> _btnSwitch;
    bool _isAnimating = false;
    bool isOn = false;
};

}  // namespace Zest
