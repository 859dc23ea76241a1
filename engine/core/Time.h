#pragma once
// Game time (scaled), unscaled time and real time of the running engine; all start at 0. While the game
// is paused (the application is in the background) game and unscaled time stand still, and with them
// everything timed on them (routines, tweens, timed calls, physics); real time runs on, for the waits
// that must not stop (the publisher layer's time-outs, retries and ad pacing).
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0, unscaledTime = 0, deltaTime = 0, unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02, fixedTime = 0, fixedAccumulator = 0;
    double timeScale = 1;
    double realTime = 0, realDeltaTime = 0;
    bool gamePaused = false;
    std::int64_t frameCount = 0;
    double realStart = 0;
};

class Time {
public:
    static float time() { return float(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float unscaledTime() { return float(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static float deltaTime() { return float(s_.deltaTime); }
    static float unscaledDeltaTime() { return float(s_.unscaledDeltaTime); }
    static float fixedDeltaTime() { return float(s_.fixedDeltaTime); }
    static float fixedTime() { return float(s_.fixedTime); }
    static float timeScale() { return float(s_.timeScale); }
    // The frame loop's seconds, never stopped by a pause (simulated headless, like the others).
    static double realTime() { return s_.realTime; }
    static float realDeltaTime() { return float(s_.realDeltaTime); }
    static bool gamePaused() { return s_.gamePaused; }
    static void SetGamePaused(bool paused) { s_.gamePaused = paused; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static std::int64_t frameCount() { return s_.frameCount; }
    // Real seconds since the engine started, whatever the clock.
    static double realtimeSinceStartup();

    // Owned by the engine's frame loop.
    static TimeState& Mutable() { return s_; }
    static void Reset();

private:
    static inline TimeState s_{};
};

}  // namespace engine
