#pragma once
// A pause and what follows it, as a routine: started on a component, it ends with it; started on the
// engine, it outlives a switched-off object (check what it uses). Keep the handle to call it off.
#include <functional>

#include "engine/core/Routine.h"

namespace Zest {

// Game time: slowed by the time scale.
inline engine::Routine AfterSeconds(float seconds, std::function<void()> then) {
    co_await engine::WaitForSeconds(seconds);
    if (then) then();
}

// Unscaled time: runs at full speed whatever the time scale, stands still while the game is paused.
inline engine::Routine AfterUnscaledSeconds(float seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsUnscaled(seconds);
    if (then) then();
}

}  // namespace Zest
