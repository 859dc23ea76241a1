#pragma once
// Routines: work that waits, written as C++20 coroutines and driven once a frame.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);
//       co_await OtherRoutine();       // runs nested; resumes here when it ends
//       co_await engine::NextFrame();
//   }
//   StartRoutine(Blink());             // the body runs at once up to its first wait
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

namespace detail {
struct RoutineRun;
}

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineRun* run = nullptr;
        std::coroutine_handle<> parent;  // resumed when this nested routine ends
        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return bool(h_); }
    handle_type Release() {
        auto h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(handle_type awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    handle_type h_;
};

// The running routine started on a component; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRun> run) : run_(std::move(run)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    bool operator==(const RoutineHandle& o) const { return run_.lock() == o.run_.lock(); }

private:
    std::weak_ptr<detail::RoutineRun> run_;
    friend class RoutineScheduler;
};

namespace detail {
enum class WaitKind { None, GameTime, UnscaledTime, RealTime, NextFrame, EndOfFrame, Condition };
void SetWait(Routine::handle_type h, WaitKind kind, double seconds, std::function<bool()> condition);
}  // namespace detail

// Seconds of game time (scaled).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const {
        detail::SetWait(h, detail::WaitKind::GameTime, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Seconds of unscaled time: not slowed by the time scale, but standing still while the game is paused.
struct WaitForSecondsUnscaled {
    float seconds;
    explicit WaitForSecondsUnscaled(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const {
        detail::SetWait(h, detail::WaitKind::UnscaledTime, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Seconds of real time: these run on while the game is paused in the background.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const {
        detail::SetWait(h, detail::WaitKind::RealTime, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// The routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const { detail::SetWait(h, detail::WaitKind::NextFrame, 0, nullptr); }
    void await_resume() const noexcept {}
};

// After this frame's rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const { detail::SetWait(h, detail::WaitKind::EndOfFrame, 0, nullptr); }
    void await_resume() const noexcept {}
};

// Until the condition holds; checked once a frame in the routine phase (goes on at once if it holds).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::handle_type h) const {
        detail::SetWait(h, detail::WaitKind::Condition, 0, condition);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::handle_type h) const {
        auto c = condition;
        detail::SetWait(h, detail::WaitKind::Condition, 0, [c] { return !c(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
