#include "engine/platform/FrameLoop.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void OneFrame() {
    // The page and its tests see how many frames have run, and when the first one did.
    EM_ASM({
        Module.ballsortFrames = (Module.ballsortFrames | 0) + 1;
        if (Module.ballsortFrames == 1) performance.mark("ballsort-first-frame");
    });
    if (!Frame() || !Frame()()) {
        emscripten_cancel_main_loop();
        Frame() = nullptr;
        EM_ASM({
            if (Module.onGameStopped) Module.onGameStopped();
        });
    }
}

}  // namespace

void FrameLoop::Run(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // 0 frames a second: one frame per animation frame of the page. The endless loop is simulated:
    // the call unwinds to the page without running the caller's destructors, so its stack stays.
    emscripten_set_main_loop(OneFrame, 0, 1);
}

bool FrameLoop::RunsInPlace() {
    return false;
}

}  // namespace engine
