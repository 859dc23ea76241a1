#pragma once
// The frame loop. One engine runs at a time; it owns the scene, the routines, the timed calls and the
// services that systems (tweens, physics, rendering, input) attach to it.
//
// Frame order: input → fixed steps of 0.02 s of game time (physics) → per-frame calls → routines whose
// wait is over, then timed calls → tweens and delayed calls → late per-frame calls → render →
// end-of-frame routines → pending destroys.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class RoutineScheduler;
class TimedCalls;

enum class Phase { Input, FixedStep, Tweens, Render };

// Where the frame's time comes from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous frame.
    virtual double NextDelta() = 0;
    // The loop slept this long with nothing moving (see Engine::PassTime): not part of the next delta.
    virtual void Skip(double /*seconds*/) {}
};

// Fixed steps of simulated time: headless runs, tests, the autoplay.
class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextDelta() override { return step_; }

private:
    double step_;
};

// Real elapsed time for the window, capped so a stall does not become one huge step.
class RealTimeClock : public Clock {
public:
    double NextDelta() override;
    void Skip(double seconds) override;

private:
    double last_ = -1;
};

// A piece of the engine kept by the running engine (the tween manager, the physics world, ...).
class Service {
public:
    virtual ~Service() = default;
    // True while the service has something under way that needs the next frame (an animation, a held
    // pointer, a changed picture not yet followed by a still one).
    virtual bool IsMoving() const { return false; }
    // Seconds of real time until the service has something due; NothingDue when it has nothing.
    virtual double SecondsUntilDue() const;
};

inline constexpr double NothingDue = 1e300;

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<SimulatedClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Scene& scene() { return *scene_; }
    RoutineScheduler& routines() { return *routines_; }
    // A routine of no object (a stand-in's or a service's wait): it runs until it ends, is stopped
    // through its handle, or the engine goes. The body runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    TimedCalls& timedCalls() { return *timedCalls_; }

    // One frame, its delta from the clock.
    void Frame();
    // One frame of exactly this many seconds of unscaled time.
    void Frame(double delta);
    void RunFrames(int count);
    // Frames until the condition holds or `maxFrames` have run; true when it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    // Longest game-time step a frame may take (a stalled window must not jump ahead).
    static constexpr double MaximumDeltaTime = 1.0 / 3.0;

    // Systems: called in their phase, in the order added. Returns an id for RemoveSystem.
    int AddSystem(Phase phase, std::function<void()> fn);
    void RemoveSystem(int id);

    // The service of this type, created on first use and destroyed with the engine.
    template <class S>
    S& GetService() {
        auto it = services_.find(std::type_index(typeid(S)));
        if (it != services_.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>();
        S& ref = *s;
        services_.emplace(std::type_index(typeid(S)), std::move(s));
        serviceOrder_.push_back(&ref);
        return ref;
    }
    template <class S>
    S* FindService() {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Resting. A loop that is not bound to run every frame (the window, a page's animation frames) asks
    // these after each frame: while IsMoving() it runs the next frame; otherwise nothing changes on
    // screen until an input event or SecondsUntilDue() of real time have passed (a routine's wait, a
    // timed call, a delayed destroy, a service's timer; NothingDue when there is none), and it may sleep
    // that long, then calls PassTime with the time slept before the next Frame. Frames keep running the
    // same whether or not anyone asks, so a run with the simulated clock stays the same.
    bool IsMoving() const;
    double SecondsUntilDue() const;
    // Something outside the engine's timers needs the next frame (a component animating on its own,
    // a poll of work done elsewhere): asked for again in each frame that needs one more.
    void RequestFrame() { frameRequested_ = true; }
    // Game and unscaled time move on by this many seconds of sleep without a frame, so timers count it;
    // the next frame's delta leaves it out.
    void PassTime(double seconds);
    // Game time `due` (scaled) or unscaled time `due` as seconds of real time from now.
    static double RealSecondsUntilGameTime(double due);
    static double RealSecondsUntilUnscaledTime(double due);

    // Pause and resume from the window (focus lost or minimised, and back). A pause stops game and
    // unscaled time (see Time) until the resume; the components hear of both.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void SetApplicationFocus(bool focused);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void RunPhase(Phase phase);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TimedCalls> timedCalls_;
    struct System {
        int id;
        Phase phase;
        std::function<void()> fn;
    };
    std::deque<System> systems_;  // stable while a system adds another
    int nextSystemId_ = 1;
    int runningPhases_ = 0;
    std::map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceOrder_;
    bool paused_ = false;
    bool frameRequested_ = false;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
