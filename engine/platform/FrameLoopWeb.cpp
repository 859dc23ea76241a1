#include "engine/platform/FrameLoop.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

// (Functions of the page: EM_ASM's $0 arguments are not standard C++.)
EM_JS(void, ballsort_count_engine_frame, (int ran, int drawn), {
    if (ran) Module.ballsortEngineFrames = (Module.ballsortEngineFrames | 0) + 1;
    if (drawn) Module.ballsortFramesDrawn = (Module.ballsortFramesDrawn | 0) + 1;
});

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
    // And how many of them the engine ran and drew (a rest goes by without either).
    const auto presented = [] {
        Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
        return r ? r->framesPresented() : 0LL;
    };
    const auto ran = Time::frameCount();
    const long long drawn = presented();
    const bool goesOn = Frame() && Frame()();
    ballsort_count_engine_frame(Time::frameCount() != ran, presented() != drawn);
    if (!goesOn) {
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
