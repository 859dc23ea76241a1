#pragma once
// Base of the controls that take pointer input (buttons, sliders): the interactable switch, and the
// tint the target graphic shows for the control's state.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;
    // The graphic tinted by the state; the object's own graphic when none is set.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    // Dimmed: greyed and half transparent.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Its own switch and every canvas group above it allow interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // From the event system. Pressed and released over the same control makes a click.
    virtual void OnPointerDown(const PointerEventData& e);
    virtual void OnPointerUp(const PointerEventData& e);
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}

    // Shows the current state on the target graphic.
    void UpdateTint();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace engine
