#pragma once
// A control that reports a click: a press and a release both over it while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Script<Button, Selectable> {
public:
    Button() = default;
    // A copy starts with no listeners: the original's handlers were bound to the original's objects.
    Button(const Button& other);

    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
