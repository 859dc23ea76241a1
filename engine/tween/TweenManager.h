#pragma once
// Owns every tween of the running engine and advances them in the frame's tween phase.
//
// Tweeners live in slots that are reused once a tween has died, so a game in steady state allocates
// nothing per frame. A tween created during a frame first advances in the next frame's tween phase, by
// that frame's delta. A killed tween gives its slot back at the end of a tween phase (the current one
// when killed from a tween callback), never while one of its callbacks may still be running.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

namespace engine {

class TweenManager : public Service {
public:
    // Created through the running engine's GetService and attached to it.
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running engine, created on first use.
    static TweenManager& Current();

    // A fresh tween of `target` (none: it lives until it ends or is killed), to be set up by the caller.
    Tweener& Create(const Object* target, float duration);
    Tween HandleOf(const Tweener& tweener) const;
    // The living tween a handle refers to, or nullptr.
    Tweener* Find(std::uint64_t manager, std::uint32_t slot, std::uint32_t generation) const;

    // Kills the tweens of `target` that exist when called; returns how many.
    int Kill(const Object* target, bool complete);
    // Room for this many tweens made up front. There are no sequences here; their number is accepted.
    void SetCapacity(int tweeners, int sequences);

    int activeCount() const;
    // A tween that lives advances each frame (one waiting out its delay too: it starts on a frame).
    // While the game is paused only the tweens on real time move.
    bool IsMoving() const override;
    std::size_t slotCount() const { return slots_.size(); }

private:
    void Update();
    void Sweep();

    Engine* engine_;
    int systemId_;
    std::uint64_t serial_;
    std::vector<std::unique_ptr<Tweener>> slots_;
    std::vector<std::uint32_t> active_;  // slots in creation order
    std::vector<std::uint32_t> free_;
    double lastTime_, lastUnscaledTime_, lastRealTime_;
};

}  // namespace engine
