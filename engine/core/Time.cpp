/*
 * Reads a steady clock, so real time since Reset never runs backwards.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double Time::realtimeSinceStartup() { return Now() - s_.realStart; }

void Time::Reset() {
    s_ = TimeState{};
    // Set after the line above, which zeroes it.
    s_.realStart = Now();
}

}  // namespace engine
