#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Scene.h"

namespace engine {

namespace {

// Frame deltas are summed in double; this absorbs their rounding so a tween ends on the frame that
// reaches its duration, not one later.
constexpr double kEpsilon = 1e-6;

template <class T>
T Mix(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
Quaternion Mix(const Quaternion& from, const Quaternion& to, float t) {
    return Quaternion::Slerp(from, to, t);
}

template <class T>
T Offset(const T& from, const T& by) {
    return from + by;
}
Quaternion Offset(const Quaternion& from, const Quaternion& by) {
    return from * by;
}

}  // namespace

void Tweener::SetDelay(float seconds) {
    if (!started_) delay_ = std::max(0.0f, seconds);
}

void Tweener::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
}

void Tweener::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
}

void Tweener::Begin(const Object* target, float duration, std::int64_t frame) {
    target_ = target ? target->LifeToken() : nullptr;
    duration_ = std::max(0.0f, duration);
    createdFrame_ = frame;
    active_ = true;
}

void Tweener::Recycle() {
    // Handles to the old tween must not find the next one in this slot.
    ++generation_;
    target_.reset();
    track_ = std::monostate{};
    onUpdate_ = {};
    onComplete_ = {};
    duration_ = delay_ = 0;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    ease_ = Ease::OutQuad;
    ignoreTimeScale_ = realTime_ = relative_ = paused_ = started_ = active_ = false;
    delayElapsed_ = elapsed_ = 0;
}

void Tweener::Advance(double delta) {
    if (!active_ || paused_) return;
    if (TargetGone()) {
        active_ = false;
        return;
    }
    if (!started_) {
        delayElapsed_ += delta;
        if (delayElapsed_ + kEpsilon < delay_) return;
        // What the frame had left after the delay already counts for the tween.
        delta = std::max(0.0, delayElapsed_ - delay_);
        if (!Start()) return;
    }
    elapsed_ += delta;
    if (loops_ > 0 && elapsed_ + kEpsilon >= double(duration_) * loops_) {
        Finish(true);
        return;
    }
    if (!Apply(EasedProgress())) return;
    Call(onUpdate_);
}

void Tweener::Kill(bool complete) {
    if (!active_) return;
    if (!complete || TargetGone()) {
        active_ = false;
        return;
    }
    if (!started_ && !Start()) return;
    Finish(false);
}

bool Tweener::Start() {
    started_ = true;
    return std::visit(
        [this](auto& track) {
            using T = std::decay_t<decltype(track)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else {
                return Safely([&] {
                    track.from = track.get();
                    track.end = relative_ ? Offset(track.from, track.to) : track.to;
                });
            }
        },
        track_);
}

void Tweener::Finish(bool natural) {
    if (!ApplyEnd()) return;
    if (natural) {
        Call(onUpdate_);
        if (!active_) return;  // killed by its own update callback
    }
    // Inactive before the callback, so a kill from inside it is a no-op.
    active_ = false;
    Call(onComplete_);
}

float Tweener::EasedProgress() const {
    if (duration_ <= 0) return 1;  // only an endless zero-length tween gets here
    double loop = std::floor(elapsed_ / duration_);
    float t = float((elapsed_ - loop * duration_) / duration_);
    if (loopType_ == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) t = 1 - t;
    return EaseValue(ease_, t);
}

bool Tweener::Apply(float eased) {
    return std::visit(
        [&](auto& track) {
            using T = std::decay_t<decltype(track)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else {
                return Safely([&] { track.set(Mix(track.from, track.end, eased)); });
            }
        },
        track_);
}

bool Tweener::ApplyEnd() {
    // A yoyo that ran an even number of legs ends where it began.
    const bool backAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    return std::visit(
        [&](auto& track) {
            using T = std::decay_t<decltype(track)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else {
                return Safely([&] { track.set(backAtStart ? track.from : track.end); });
            }
        },
        track_);
}

template <class F>
bool Tweener::Safely(F&& fn) {
    // A getter or setter that raises would raise every frame: log it once and end the tween.
    bool ok = false;
    Scene::Guard("tween value", [&] {
        fn();
        ok = true;
    });
    if (!ok) active_ = false;
    return ok;
}

void Tweener::Replace(Callback& callback, std::function<void()> fn) {
    callback.fn = std::move(fn);
    ++callback.version;
}

void Tweener::Call(Callback& callback) {
    if (!callback.fn) return;
    // Run it from a local so that replacing it from inside does not destroy it mid-call.
    const std::uint32_t version = callback.version;
    std::function<void()> running = std::move(callback.fn);
    callback.fn = nullptr;
    Scene::Guard("tween callback", running);
    if (callback.version == version) callback.fn = std::move(running);
}

}  // namespace engine
