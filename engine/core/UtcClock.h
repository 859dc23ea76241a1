#pragma once
// The calendar time the game reads, in whole seconds since 1970-01-01 00:00 UTC: the system's clock, or a
// time set for a run (--date, tests), which then moves on with the engine's real time (simulated headless),
// so a run's day and time left are the same on every machine.
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/core/Time.h"

namespace engine {

class UtcClock {
public:
    static std::int64_t Now() {
        if (set_) {
            // A new engine's time starts again at 0: the clock goes on from where it was set.
            if (Time::realTime() < set_->atRealTime) set_->atRealTime = Time::realTime();
            return set_->seconds + std::int64_t(Time::realTime() - set_->atRealTime);
        }
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    // From now on the clock reads `secondsSince1970`, and runs on from there.
    static void Set(std::int64_t secondsSince1970) { set_ = Fixed{secondsSince1970, Time::realTime()}; }
    static void UseSystemClock() { set_.reset(); }

private:
    struct Fixed {
        std::int64_t seconds;
        double atRealTime;
    };
    static inline std::optional<Fixed> set_;
};

}  // namespace engine
