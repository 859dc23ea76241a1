#pragma once
// Setup of the touch-gesture library: whether pointer events over the interface are kept from it. Who
// uses it: a scene object that carries it would set the switch as it wakes; the scene the game builds
// (app/) has none and keeps the library's default, so no code of the game uses it. It stays here with
// the popups it came with, built and tested (tests/popups).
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
