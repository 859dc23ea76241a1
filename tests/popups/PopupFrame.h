#pragma once
// A bare popup frame for tests of what runs in one: a container on an active root, its content hidden
// and faded out, as a screen builder leaves a closed popup.
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "popups/PopupContainer.h"

namespace testsupport {

inline Zest::PopupContainer* MakePopupFrame() {
    engine::GameObject* root = engine::GameObject::Create("Popup");
    engine::GameObject* content = engine::GameObject::Create("Content", root->transform());
    auto* group = content->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    content->SetActive(false);
    auto* container = root->AddComponent<Zest::PopupContainer>();
    container->cvGroup = group;
    return container;
}

}  // namespace testsupport
