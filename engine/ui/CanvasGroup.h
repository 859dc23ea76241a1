#pragma once
// Settings for a whole subtree of the interface: its opacity multiplies into everything below, and it
// can make the subtree transparent to input or its controls non-interactable.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Script<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;

    CanvasGroup* AsCanvasGroup() override { return this; }
};

}  // namespace engine
