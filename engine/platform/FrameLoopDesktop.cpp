#include "engine/platform/FrameLoop.h"

namespace engine {

void FrameLoop::Run(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool FrameLoop::RunsInPlace() {
    return true;
}

void FrameLoop::IdleFor(double) {}

}  // namespace engine
