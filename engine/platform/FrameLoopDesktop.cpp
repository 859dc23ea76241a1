#include "engine/platform/FrameLoop.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {
std::chrono::steady_clock::time_point next{};
}  // namespace

void FrameLoop::Run(std::function<bool()> frame) {
    next = std::chrono::steady_clock::now();
    while (frame()) {
    }
}

// Pace to 60 frames a second when the renderer does not wait for the display.
void FrameLoop::Pace() {
    const auto now = std::chrono::steady_clock::now();
    if (next == std::chrono::steady_clock::time_point{}) next = now;
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / 60));
    if (next > now)
        std::this_thread::sleep_until(next);
    else if (now - next > std::chrono::milliseconds(250))
        next = now;
}

bool FrameLoop::RunsInPlace() {
    return true;
}

}  // namespace engine
