#pragma once
// What the event system tells a control about a pointer.
#include "engine/core/Math.h"

namespace engine {

class Canvas;

struct PointerEventData {
    Vector2 position;       // output pixels, origin top left, y down
    Vector2 pressPosition;  // where the press began
    int pointerId = 0;
    // The canvas the press landed in (for converting the position to the control's space).
    Canvas* canvas = nullptr;
};

}  // namespace engine
