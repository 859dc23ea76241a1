#pragma once
// Runs the program's frames on the platform's clock (engine/platform/Platform.h). On the desktop Run
// loops on the calling thread (the frame paces or rests itself). In the browser the page's animation
// frames call the frame, which must then neither pace nor rest (the page paces it); Run hands the
// frames to the page and does not come back, leaving what is on the caller's stack in place, so the
// caller's objects live on as long as the page does.
#include <functional>

namespace engine {

class FrameLoop {
public:
    // Calls `frame` until it returns false.
    static void Run(std::function<bool()> frame);
    // Whether a caller may run frames from its own loop (desktop); the browser's come from the page only.
    static bool RunsInPlace();
    // Where the page runs the frames: asks for no animation frames until an input or window event
    // (touch, key, the page hidden or shown, a resize) or until `seconds` have passed (none for
    // NothingDue), so that a page at rest costs nothing. In place (desktop) it does nothing: there
    // the frame rests itself.
    static void IdleFor(double seconds);
};

}  // namespace engine
