#pragma once
// Drives the routines started on components; internal to the engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {
struct Life;
struct RoutineRun {
    Routine::handle_type root;
    std::coroutine_handle<> current;
    Component* host = nullptr;
    std::shared_ptr<Life> hostLife;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::int64_t frame = 0;
    std::function<bool()> condition;
    bool running = false, finished = false, failed = false, stopRequested = false;
};
}  // namespace detail

class RoutineScheduler {
public:
    RoutineScheduler() : engineHost_(std::make_unique<Object>()) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // A null host: the routine belongs to the engine and runs until it ends or is stopped.
    RoutineHandle Start(Component* host, Routine routine);
    void Stop(detail::RoutineRun* run);
    void StopAll(const Component* host);
    // Resumes the routines whose wait is over (the frame's routine phase, or its end).
    void Tick(bool endOfFrame);
    std::size_t Count() const { return runs_.size(); }
    // A routine waits for the next frame, the end of a frame or a condition checked each frame.
    bool IsMoving() const;
    // Real seconds until the first timed wait is over (NothingDue: none).
    double SecondsUntilDue() const;

private:
    void Resume(detail::RoutineRun& run);
    void Sweep();
    std::vector<std::shared_ptr<detail::RoutineRun>> runs_;
    // The life the routines without a host share: alive as long as the scheduler.
    std::unique_ptr<Object> engineHost_;
};

// Calls by name after a delay of game time.
class TimedCalls {
public:
    void Add(const Component* host, const std::string& name, float delay, std::function<void()> fn);
    void Cancel(const Component* host, const std::string& name);
    void CancelAll(const Component* host);
    bool IsPending(const Component* host, const std::string& name) const;
    void Tick();
    // Calls are run only by a frame: ones being run make the next frame needed.
    bool IsMoving() const { return !due_.empty(); }
    double SecondsUntilDue() const;

private:
    struct Call {
        std::shared_ptr<detail::Life> host;
        const Component* hostPtr;
        std::string name;
        double due;
        std::int64_t frame;
        std::function<void()> fn;
        std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
    };
    std::vector<Call> calls_;
    std::vector<Call> due_;  // being run by Tick
};

}  // namespace engine
