#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

double RealTimeClock::NextDelta() {
    using namespace std::chrono;
    double now = duration<double>(steady_clock::now().time_since_epoch()).count();
    double d = last_ < 0 ? 1.0 / 60.0 : now - last_;
    last_ = now;
    return std::max(0.0, d);
}

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), previous_(g_engine) {
    Time::Reset();
    g_engine = this;
    scene_ = std::make_unique<Scene>();
    routines_ = std::make_unique<RoutineScheduler>();
    timedCalls_ = std::make_unique<TimedCalls>();
}

Engine::~Engine() {
    // Routines hold frames that may refer to scene objects: end them first.
    routines_.reset();
    timedCalls_.reset();
    scene_.reset();
    // Services in reverse order of creation.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        for (auto& [type, s] : services_)
            if (s.get() == *it) s.reset();
    services_.clear();
    g_engine = previous_;
}

Engine& Engine::Current() {
    if (!g_engine) throw std::logic_error("No engine is running");
    return *g_engine;
}

bool Engine::HasCurrent() { return g_engine != nullptr; }

RoutineHandle Engine::StartRoutine(Routine routine) {
    return routines_->Start(nullptr, std::move(routine));
}

int Engine::AddSystem(Phase phase, std::function<void()> fn) {
    int id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::RemoveSystem(int id) {
    for (auto& sys : systems_)
        if (sys.id == id) sys.id = 0;  // swept once no phase is running
    if (runningPhases_ == 0)
        systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [](const System& s) { return s.id == 0; }),
                       systems_.end());
}

void Engine::RunPhase(Phase phase) {
    // By index, so that nothing is allocated per frame; systems added while running wait for the next
    // frame, removed ones are skipped.
    ++runningPhases_;
    const std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (systems_[i].phase != phase || systems_[i].id == 0) continue;
        Scene::Guard("system", [&] { systems_[i].fn(); });
    }
    --runningPhases_;
    if (runningPhases_ == 0)
        systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [](const System& s) { return s.id == 0; }),
                       systems_.end());
}

void Engine::Frame() { Frame(clock_->NextDelta()); }

void Engine::Frame(double delta) {
    auto& t = Time::Mutable();
    delta = std::min(delta, MaximumDeltaTime);
    t.frameCount += 1;
    t.unscaledDeltaTime = delta;
    t.unscaledTime += delta;
    t.deltaTime = delta * t.timeScale;
    t.time += t.deltaTime;

    RunPhase(Phase::Input);

    // Fixed steps cover the frame's game time.
    scene_->RunStarts();
    t.fixedAccumulator += t.deltaTime;
    const double fixed = t.fixedDeltaTime;
    while (t.fixedAccumulator + 1e-9 >= fixed) {
        t.fixedAccumulator -= fixed;
        t.fixedTime += fixed;
        scene_->FixedUpdate();
        RunPhase(Phase::FixedStep);
    }

    scene_->RunStarts();
    scene_->Update();
    routines_->Tick(false);
    timedCalls_->Tick();
    RunPhase(Phase::Tweens);
    scene_->LateUpdate();
    RunPhase(Phase::Render);
    routines_->Tick(true);
    scene_->ProcessDestroys();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frame();
    }
    return condition();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    scene_->SendApplicationPause(paused);
}

void Engine::SetApplicationFocus(bool focused) { scene_->SendApplicationFocus(focused); }

}  // namespace engine
