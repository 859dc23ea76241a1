#pragma once
// A handle to one tween, returned by the Tweens shortcuts and chained to set the tween up:
//
//     Tweens::DOMove(ball, {1, 2, 0}, 0.3f).SetEase(Ease::OutBounce).OnComplete([] { ... });
//
// It is a weak reference: once the tween has ended or been killed (or its engine is gone) every call on
// it does nothing and IsActive() reads false. Copies refer to the same tween.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Tweener;

class Tween {
public:
    // Refers to no tween.
    Tween() = default;

    Tween SetEase(Ease ease) const;
    // Seconds before the tween starts; its start value is read when the delay is over.
    Tween SetDelay(float seconds) const;
    // `loops` 0 or 1 plays once, -1 forever; in yoyo each direction counts as one loop.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // True: runs on unscaled time, so it moves while the game is paused by a time scale of 0.
    Tween SetUpdate(bool ignoreTimeScale) const;
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // After each change of the value, including the last one.
    Tween OnUpdate(std::function<void()> fn) const;
    // Once, after the end value has been applied (after the last loop).
    Tween OnComplete(std::function<void()> fn) const;
    Tween Pause() const;
    Tween Play() const;
    // `complete`: the end value is applied and OnComplete runs first.
    void Kill(bool complete = false) const;

    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;

private:
    friend class TweenManager;
    Tween(std::uint64_t manager, std::uint32_t slot, std::uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    Tweener* Resolve() const;

    std::uint64_t manager_ = 0;  // 0: none
    std::uint32_t slot_ = 0, generation_ = 0;
};

}  // namespace engine
