#pragma once
// One retry sequence: each Start waits the next delay of the table on unscaled time, then calls back;
// the last delay repeats. Reset goes back to the first delay. The wait runs on the ExponentialBackoff
// shared instance and ends with this object.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace Zest::Ads {

class ExpBackoff {
public:
    static constexpr std::array<float, 9> Delays{0.1f, 1, 2, 4, 8, 15, 30, 60, 90};

    std::function<void()> Callback;
    std::string Name;

    ExpBackoff(std::function<void()> callback, std::string name);
    ~ExpBackoff();
    ExpBackoff(const ExpBackoff&) = delete;
    ExpBackoff& operator=(const ExpBackoff&) = delete;

    // Does nothing while a wait runs.
    void Start();
    void Reset();
    void Stop();

    bool IsWaiting() const { return _wait.IsRunning(); }
    int CurrentDelayIndex() const { return _currentDelayIndex; }

private:
    engine::Routine Wait(float delay);

    engine::RoutineHandle _wait;
    int _currentDelayIndex = 0;
};

}  // namespace Zest::Ads
