#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

double RealTimeClock::NextDelta() {
    using namespace std::chrono;
    double now = duration<double>(steady_clock::now().time_since_epoch()).count();
    // The first call has no earlier reading to subtract, so it reports one ordinary frame of 1/60
    // second.
    double d = last_ < 0 ? 1.0 / 60.0 : now - last_;
    last_ = now;
    return std::max(0.0, d);
}

void RealTimeClock::Skip(double seconds) {
    if (last_ >= 0) last_ += std::max(0.0, seconds);
}

double Service::SecondsUntilDue() const {
    return NothingDue;
}

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), previous_(g_engine) {
    Time::Reset();
    // Made current before its parts are built, so code they run can already find it.
    g_engine = this;
    scene_ = std::make_unique<Scene>();
    routines_ = std::make_unique<RoutineScheduler>();
    timedCalls_ = std::make_unique<TimedCalls>();
}

Engine::~Engine() {
    // Routines hold frames that may refer to scene objects: end them first.
    routines_.reset();
    timedCalls_.reset();
    // The scene goes while the services still exist, because component destructors may use them:
    // an AudioSource stops its sounds through AudioSystem.
    scene_.reset();
    // Services in reverse order of creation.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        for (auto& [type, s] : services_)
            if (s.get() == *it) s.reset();
    // The map is keyed by type and keeps no creation order, which is why serviceOrder_ drives the
    // resets above.
    services_.clear();
    g_engine = previous_;
}

Engine& Engine::Current() {
    if (!g_engine) throw std::logic_error("No engine is running");
    return *g_engine;
}

bool Engine::HasCurrent() {
    return g_engine != nullptr;
}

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
        systems_.erase(
            std::remove_if(systems_.begin(), systems_.end(), [](const System& s) { return s.id == 0; }),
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
        systems_.erase(
            std::remove_if(systems_.begin(), systems_.end(), [](const System& s) { return s.id == 0; }),
            systems_.end());
}

void Engine::Frame() {
    Frame(clock_->NextDelta());
}

void Engine::Frame(double delta) {
    auto& t = Time::Mutable();
    delta = std::min(delta, MaximumDeltaTime);
    t.frameCount += 1;
    t.realDeltaTime = delta;
    t.realTime += delta;
    // In the background the game stands still; only real time goes on.
    if (t.gamePaused) delta = 0;
    t.unscaledDeltaTime = delta;
    t.unscaledTime += delta;
    t.deltaTime = delta * t.timeScale;
    t.time += t.deltaTime;
    frameRequested_ = false;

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
    // Checked once more, so a condition met by the very last frame still counts.
    return condition();
}

bool Engine::IsMoving() const {
    if (frameRequested_ || routines_->IsMoving() || timedCalls_->IsMoving()) return true;
    for (const Service* s : serviceOrder_)
        if (s->IsMoving()) return true;
    return false;
}

double Engine::SecondsUntilDue() const {
    if (IsMoving()) return 0;
    double due = std::min({routines_->SecondsUntilDue(), timedCalls_->SecondsUntilDue(),
                           RealSecondsUntilGameTime(scene_->NextDestroyDue())});
    for (const Service* s : serviceOrder_) due = std::min(due, s->SecondsUntilDue());
    return std::max(0.0, due);
}

void Engine::PassTime(double seconds) {
    if (!(seconds > 0)) return;
    auto& t = Time::Mutable();
    t.realTime += seconds;
    // In the background only real time goes on.
    if (!t.gamePaused) {
        t.unscaledTime += seconds;
        t.time += seconds * t.timeScale;
        // No fixed steps run for it: nothing was moving.
        t.fixedTime += seconds * t.timeScale;
    }
    clock_->Skip(seconds);
}

double Engine::RealSecondsUntilGameTime(double due) {
    if (due >= NothingDue || Time::gamePaused()) return NothingDue;
    const auto& t = Time::Mutable();
    const double left = due - t.time;
    if (left <= 0) return 0;
    return t.timeScale > 0 ? left / t.timeScale : NothingDue;
}

double Engine::RealSecondsUntilUnscaledTime(double due) {
    if (due >= NothingDue || Time::gamePaused()) return NothingDue;
    return std::max(0.0, due - Time::Mutable().unscaledTime);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Log::Info(paused ? "Application paused" : "Application resumed");
    Time::SetGamePaused(paused);
    scene_->SendApplicationPause(paused);
}

void Engine::SetApplicationFocus(bool focused) {
    scene_->SendApplicationFocus(focused);
}

}  // namespace engine
