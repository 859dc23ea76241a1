#pragma once
// Runs the program's frames on the platform's clock (engine/platform/Platform.h). On the desktop Run
// loops on the calling thread and Pace holds each frame to 60 a second. In the browser the page's
// animation frames call the frame and Pace does nothing (the page paces itself); Run hands the
// frames to the page and does not come back, leaving what is on the caller's stack in place, so the
// caller's objects live on as long as the page does.
#include <functional>

namespace engine {

class FrameLoop {
public:
    // Calls `frame` until it returns false.
    static void Run(std::function<bool()> frame);
    // Waits until the next frame is due (desktop); used by frames that run outside Run as well.
    static void Pace();
    // Whether a caller may run frames from its own loop (desktop); the browser's come from the page only.
    static bool RunsInPlace();
};

}  // namespace engine
