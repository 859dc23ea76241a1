#pragma once
// The calendar time the game reads, in whole seconds since 1970-01-01 00:00 UTC: the system's clock, or a
// time set for the running engine (--date, tests), which then moves on with that engine's real time
// (simulated headless), so that a run's day and time left are the same on every machine. A time set
// lives with its engine: the next run reads the system's clock again.
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

class UtcClock : public Service {
public:
    static std::int64_t Now() {
        if (Engine::HasCurrent())
            if (const UtcClock* clock = Engine::Current().FindService<UtcClock>(); clock && clock->set_)
                return clock->set_->seconds + std::int64_t(Time::realTime() - clock->set_->atRealTime);
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    // From now on the running engine's clock reads `secondsSince1970`, and runs on from there.
    static void Set(std::int64_t secondsSince1970) {
        Engine::Current().GetService<UtcClock>().set_ = Fixed{secondsSince1970, Time::realTime()};
    }

private:
    struct Fixed {
        std::int64_t seconds;
        double atRealTime;
    };
    std::optional<Fixed> set_;
};

}  // namespace engine
