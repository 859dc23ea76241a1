#pragma once
// One tween: carries a value from where it stands when the tween starts to an end value over a duration.
// The TweenManager owns and advances every Tweener; game code holds Tween handles instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Tweener {
public:
    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // What is tweened. Set by the shortcuts right after the manager hands the tweener out.
    template <class T>
    void SetValue(std::function<T()> getter, std::function<void(T)> setter, T endValue) {
        track_ = Track<T>{std::move(getter), std::move(setter), T{}, endValue, endValue};
    }

    void SetEase(Ease ease) { ease_ = ease; }
    // Delay and relativity take effect only before the tween has started (its start value is taken then).
    void SetDelay(float seconds);
    void SetRelative(bool relative);
    // 0 means once; -1 (or less) loops forever.
    void SetLoops(int loops, LoopType type);
    void SetUpdate(bool ignoreTimeScale) { ignoreTimeScale_ = ignoreTimeScale; }
    // Runs on real time, on through a pause of the game.
    void SetRealTime() { ignoreTimeScale_ = realTime_ = true; }
    void SetOnUpdate(std::function<void()> fn) { Replace(onUpdate_, std::move(fn)); }
    void SetOnComplete(std::function<void()> fn) { Replace(onComplete_, std::move(fn)); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    // With `complete`, jumps to the end value (an infinite tween to its end value) and calls OnComplete.
    // A tween whose target is gone dies quietly either way.
    void Kill(bool complete);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && !paused_; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    bool onRealTime() const { return realTime_; }
    bool HasTarget(const detail::Life* life) const { return life && target_.get() == life; }

private:
    friend class TweenManager;

    template <class T>
    struct Track {
        std::function<T()> get;
        std::function<void(T)> set;
        T from, to, end;  // `end` is `to`, or from + to for a relative tween
    };
    using AnyTrack =
        std::variant<std::monostate, Track<float>, Track<Vector3>, Track<Quaternion>, Track<Color>>;
    // A callback may replace itself while it runs; the version tells whether it did.
    struct Callback {
        std::function<void()> fn;
        std::uint32_t version = 0;
    };

    // Called by the manager.
    void Begin(const Object* target, float duration, std::int64_t frame);
    void Advance(double delta);
    void Recycle();

    bool TargetGone() const { return target_ && !target_->target; }
    bool Start();
    void Finish(bool natural);
    float EasedProgress() const;
    bool Apply(float eased);
    bool ApplyEnd();
    template <class F>
    bool Safely(F&& fn);
    static void Replace(Callback& callback, std::function<void()> fn);
    static void Call(Callback& callback);

    std::shared_ptr<detail::Life> target_;
    AnyTrack track_;
    Callback onUpdate_, onComplete_;
    float duration_ = 0, delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool ignoreTimeScale_ = false, realTime_ = false, relative_ = false, paused_ = false, started_ = false,
         active_ = false;
    double delayElapsed_ = 0, elapsed_ = 0;
    std::int64_t createdFrame_ = 0;
    std::uint32_t slot_ = 0, generation_ = 0;
};

}  // namespace engine
