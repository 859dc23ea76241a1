#include "engine/platform/FrameLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

// (Functions of the page: EM_ASM's $0 arguments are not standard C++.)
EM_JS(void, ballsort_count_engine_frame, (int ran, int drawn), {
    if (ran) Module.ballsortEngineFrames = (Module.ballsortEngineFrames | 0) + 1;
    if (drawn) Module.ballsortFramesDrawn = (Module.ballsortFramesDrawn | 0) + 1;
});

// The page and its tests see whether the loop is resting (no animation frames asked for).
EM_JS(void, ballsort_set_idle, (int idle), { Module.ballsortIdle = !!idle; });

namespace engine {

namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

// An idle page asks for no animation frames: the loop is paused until an event or its timer.
struct Idle {
    bool paused = false;
    long timer = 0;
};

Idle& Idling() {
    static Idle idle;
    return idle;
}

void Wake() {
    Idle& idle = Idling();
    if (!idle.paused) return;
    idle.paused = false;
    if (idle.timer) emscripten_clear_timeout(idle.timer);
    idle.timer = 0;
    ballsort_set_idle(0);
    emscripten_resume_main_loop();
}

void WakeOnTimer(void*) {
    Idling().timer = 0;
    Wake();
}

// Every event SDL takes from the page (touch, mouse, keys, focus, visibility, resize) passes here as it
// is queued, also while the loop is paused.
int WakeOnEvent(void*, SDL_Event*) {
    Wake();
    return 0;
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
        Idle& idle = Idling();
        if (idle.timer) emscripten_clear_timeout(idle.timer);
        idle = {};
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
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    // 0 frames a second: one frame per animation frame of the page. The endless loop is simulated:
    // the call unwinds to the page without running the caller's destructors, so its stack stays.
    emscripten_set_main_loop(OneFrame, 0, 1);
}

bool FrameLoop::RunsInPlace() {
    return false;
}

void FrameLoop::IdleFor(double seconds) {
    Idle& idle = Idling();
    if (idle.paused || !Frame()) return;
    idle.paused = true;
    ballsort_set_idle(1);
    emscripten_pause_main_loop();
    // Whole milliseconds, rounded up: waking a little late finds the timer due, early would not. A
    // page's timer runs at most about 24.8 days ahead; nothing due waits for an event alone.
    if (seconds < 2e6)
        idle.timer = emscripten_set_timeout(WakeOnTimer, std::ceil(std::max(seconds, 0.0) * 1000), nullptr);
}

}  // namespace engine
