#pragma once
// A script that runs across frames, written as a C++20 coroutine whose caller runs the frames: each
// `co_await FrameScript::NextFrame{}` ends a step, and Advance() runs the next one. A routine runs inside
// the engine's frame; a script runs between frames, so what it queues (input) is what the very next frame
// sees. The same script runs from a loop of its own (desktop, headless) or one step per frame of the
// platform's frame loop (the page's animation frames), never blocking either.
//
//   engine::FrameScript Walk();
//   engine::FrameScript Play() {
//       co_await Walk();                           // runs nested, resumes here when it ends
//       co_await engine::FrameScript::NextFrame{};
//   }
//   engine::FrameScript script = Play();
//   while (script.Advance()) engine.Frame();
#include <coroutine>
#include <exception>

namespace engine {

class FrameScript {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        promise_type* root = nullptr;  // the outermost script's promise
        handle_type current;           // on the root: the innermost script running
        handle_type parent;            // the script awaiting this one
        std::exception_ptr error;
        FrameScript get_return_object() { return FrameScript(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // Ends this step: the script goes on at the next Advance(), after the caller's frame.
    struct NextFrame {
        bool await_ready() const noexcept { return false; }
        void await_suspend(handle_type) const noexcept {}
        void await_resume() const noexcept {}
    };

    FrameScript() = default;
    explicit FrameScript(handle_type h) : h_(h) {}
    FrameScript(FrameScript&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    FrameScript& operator=(FrameScript&& o) noexcept;
    FrameScript(const FrameScript&) = delete;
    FrameScript& operator=(const FrameScript&) = delete;
    ~FrameScript() {
        if (h_) h_.destroy();
    }

    // Runs the script up to its next frame. False once it has ended (at once for an empty script); what
    // it threw comes out here.
    bool Advance();
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a script runs it nested inside the awaiting one; what it threw comes out of the co_await.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(handle_type awaiting) noexcept;
    void await_resume() const;

private:
    handle_type h_;
};

}  // namespace engine
