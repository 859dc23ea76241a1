#pragma once
// Setup of the touch-gesture library: whether pointer events over the interface are kept from it.
#include "engine/core/Component.h"

namespace Zest {

class UICompatibility : public engine::Script<UICompatibility> {
public:
    // True (the library's default): presses on interface elements never reach the gestures.
    bool isCompatible = true;

    void Awake() override { SetCompatibility(isCompatible); }
    static void SetCompatibility(bool flag);
};

}  // namespace Zest
