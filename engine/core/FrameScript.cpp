#include "engine/core/FrameScript.h"

#include <utility>

namespace engine {

FrameScript& FrameScript::operator=(FrameScript&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

bool FrameScript::Advance() {
    if (done()) return false;
    promise_type& root = h_.promise();
    if (!root.root) {
        root.root = &root;
        root.current = h_;
    }
    root.current.resume();
    if (!h_.done()) return true;
    if (root.error) std::rethrow_exception(std::exchange(root.error, nullptr));
    return false;
}

std::coroutine_handle<> FrameScript::FinalAwaiter::await_suspend(handle_type h) noexcept {
    promise_type& p = h.promise();
    if (!p.parent) return std::noop_coroutine();
    p.root->current = p.parent;
    return p.parent;
}

std::coroutine_handle<> FrameScript::await_suspend(handle_type awaiting) noexcept {
    promise_type& child = h_.promise();
    child.parent = awaiting;
    child.root = awaiting.promise().root;
    child.root->current = h_;
    return h_;
}

void FrameScript::await_resume() const {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

}  // namespace engine
