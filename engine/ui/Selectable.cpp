/*
 * Keeps a control's look in step with its state: pointer events set pressed_, IsInteractable asks
 * the control and the canvas groups above it, and UpdateTint turns both into a tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!group->interactable) return false;
        // Checked after the group's own switch, so a group that forbids interaction does so even
        // when it ignores its parents.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    bool usable = IsInteractable();
    // Disabled wins over pressed.
    g->SetStateTint(!usable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateTint();
}

// The switch is a plain field that the game flips at any time; the look follows before drawing.
void Selectable::LateUpdate() {
    UpdateTint();
}

// Drops the press, so the control does not come back looking held.
void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.get()) g->SetStateTint(Color::white());
}

}  // namespace engine
