/*
 * Passes a pointer click on to onClick listeners unless the button is inactive or not
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::Button(const Button& other) : Script<Button, Selectable>(other) {}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
