#pragma once
// Shows or hides a screen part as a whole (its object), doing nothing when the scene left the field unset.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Zest {

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    SetShown(object.get(), shown);
}

template <class T>
void SetShown(const engine::Handle<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// Whether a screen part is shown by itself (false when unset).
template <class T>
bool IsShown(const engine::Handle<T>& component) {
    return component && component->gameObject()->activeSelf();
}

}  // namespace Zest
