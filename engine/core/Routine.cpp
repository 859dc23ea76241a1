#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
    auto& p = h.promise();
    detail::RoutineRun* run = p.run;
    // A finished child hands control straight to its awaiting parent, unless the run failed or was
    // stopped; then control returns to Resume and the parent stays suspended.
    if (p.parent && run && !run->failed && !run->stopRequested) {
        run->current = p.parent;
        return p.parent;
    }
    if (run && !p.parent) run->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Scene::LogException("routine", e.what());
    } catch (...) {
        Scene::LogException("routine", "unknown error");
    }
    // Marks the whole run, so an exception in a child also ends the routines awaiting it.
    if (run) run->failed = true;
}

std::coroutine_handle<> Routine::await_suspend(handle_type awaiting) noexcept {
    auto& child = h_.promise();
    child.run = awaiting.promise().run;
    child.parent = awaiting;
    // The scheduler must resume the child from now on, not the parent that waits for it.
    if (child.run) child.run->current = h_;
    return h_;
}

bool RoutineHandle::IsRunning() const {
    auto r = run_.lock();
    return r && !r->finished && !r->failed && !r->stopRequested;
}

void RoutineHandle::Stop() {
    auto r = run_.lock();
    if (r && Engine::HasCurrent()) Engine::Current().routines().Stop(r.get());
}

namespace detail {
void SetWait(Routine::handle_type h, WaitKind kind, double seconds, std::function<bool()> condition) {
    RoutineRun* run = h.promise().run;
    if (!run) return;
    run->current = h;
    run->kind = kind;
    run->frame = Time::frameCount();
    run->condition = std::move(condition);
    if (kind == WaitKind::GameTime)
        run->until = Time::timeAsDouble() + seconds;
    else if (kind == WaitKind::UnscaledTime)
        run->until = Time::unscaledTimeAsDouble() + seconds;
    else if (kind == WaitKind::RealTime)
        run->until = Time::realTime() + seconds;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : runs_)
        if (r->root) r->root.destroy();
    runs_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    if (!routine.valid()) return {};
    auto run = std::make_shared<detail::RoutineRun>();
    run->root = routine.Release();
    run->root.promise().run = run.get();
    run->current = run->root;
    run->host = host;
    run->hostLife = host ? host->LifeToken() : engineHost_->LifeToken();
    run->frame = Time::frameCount();
    runs_.push_back(run);
    Resume(*run);
    RoutineHandle handle{run};
    if (run->finished || run->failed || run->stopRequested) Sweep();
    return handle;
}

void RoutineScheduler::Resume(detail::RoutineRun& run) {
    // Cleared before resuming, because the routine sets its next wait while it runs.
    run.kind = detail::WaitKind::None;
    run.condition = nullptr;
    run.running = true;
    run.current.resume();
    run.running = false;
}

void RoutineScheduler::Stop(detail::RoutineRun* run) {
    run->stopRequested = true;
    // A routine stopping itself is still executing and can't be destroyed yet; a later Sweep
    // removes it.
    if (!run->running) Sweep();
}

void RoutineScheduler::StopAll(const Component* host) {
    bool any = false;
    for (auto& r : runs_)
        if (r->host == host && !r->stopRequested) {
            r->stopRequested = true;
            any = true;
        }
    if (any) Sweep();
}

void RoutineScheduler::Sweep() {
    // Frames still executing are destroyed once they suspend (see Tick).
    for (std::size_t i = 0; i < runs_.size();) {
        auto& r = runs_[i];
        bool dead = r->finished || r->failed || r->stopRequested || !r->hostLife->target;
        if (dead && !r->running) {
            auto keep = r;  // the handle's weak reference must see the flags, not a dangling run
            keep->finished = true;
            if (keep->root) {
                auto root = keep->root;
                // The run leaves the list before its frame is destroyed, since destructors of the
                // frame's locals may call back into the scheduler.
                keep->root = {};
                runs_.erase(runs_.begin() + std::ptrdiff_t(i));
                root.destroy();
            } else {
                runs_.erase(runs_.begin() + std::ptrdiff_t(i));
            }
            // The erase moved the next run to index i, so i must not advance.
            continue;
        }
        ++i;
    }
}

namespace {
bool Waiting(const detail::RoutineRun& run) {
    return !run.finished && !run.failed && !run.stopRequested && run.hostLife && run.hostLife->target;
}
}  // namespace

bool RoutineScheduler::IsMoving() const {
    for (const auto& run : runs_) {
        if (!Waiting(*run)) continue;
        if (run->running) return true;
        switch (run->kind) {
            case detail::WaitKind::NextFrame:
            case detail::WaitKind::EndOfFrame:
            case detail::WaitKind::Condition:
                return true;
            default:
                break;
        }
    }
    return false;
}

double RoutineScheduler::SecondsUntilDue() const {
    double due = NothingDue;
    for (const auto& run : runs_) {
        if (!Waiting(*run) || run->running) continue;
        if (run->kind == detail::WaitKind::GameTime)
            due = std::min(due, Engine::RealSecondsUntilGameTime(run->until));
        else if (run->kind == detail::WaitKind::UnscaledTime)
            due = std::min(due, Engine::RealSecondsUntilUnscaledTime(run->until));
        else if (run->kind == detail::WaitKind::RealTime)
            due = std::min(due, std::max(0.0, run->until - Time::realTime()));
    }
    return due;
}

double TimedCalls::SecondsUntilDue() const {
    double due = NothingDue;
    for (const Call& c : calls_)
        if (!*c.cancelled && c.host && c.host->target)
            due = std::min(due, Engine::RealSecondsUntilGameTime(c.due));
    return due;
}

void RoutineScheduler::Tick(bool endOfFrame) {
    constexpr double eps = 1e-6;
    const auto frame = Time::frameCount();
    // Routines started during this pass are not resumed by it.
    std::vector<std::weak_ptr<detail::RoutineRun>> snapshot(runs_.begin(), runs_.end());
    for (auto& w : snapshot) {
        auto run = w.lock();
        if (!run || run->finished || run->failed || run->stopRequested || run->running) continue;
        if (!run->hostLife->target) continue;
        bool ready = false;
        switch (run->kind) {
            case detail::WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case detail::WaitKind::None:
                ready = false;
                break;
            case detail::WaitKind::NextFrame:
                ready = !endOfFrame && frame > run->frame;
                break;
            case detail::WaitKind::GameTime:
                ready = !endOfFrame && frame > run->frame && Time::timeAsDouble() + eps >= run->until;
                break;
            case detail::WaitKind::UnscaledTime:
                ready = !endOfFrame && frame > run->frame && Time::unscaledTimeAsDouble() + eps >= run->until;
                break;
            case detail::WaitKind::RealTime:
                ready = !endOfFrame && frame > run->frame && Time::realTime() + eps >= run->until;
                break;
            case detail::WaitKind::Condition:
                if (!endOfFrame && frame > run->frame) {
                    Scene::Guard("routine condition", [&] { ready = run->condition && run->condition(); });
                }
                break;
        }
        if (ready) Resume(*run);
    }
    Sweep();
}

void TimedCalls::Add(const Component* host, const std::string& name, float delay, std::function<void()> fn) {
    calls_.push_back({host->LifeToken(), host, name, Time::timeAsDouble() + double(delay), Time::frameCount(),
                      std::move(fn)});
}

void TimedCalls::Cancel(const Component* host, const std::string& name) {
    // Both lists are searched so that a running call can cancel one due later in the same pass.
    // Flagging leaves the lists intact while Tick walks through them.
    for (auto* list : {&calls_, &due_})
        for (auto& c : *list)
            if (c.hostPtr == host && c.name == name) *c.cancelled = true;
}

void TimedCalls::CancelAll(const Component* host) {
    for (auto* list : {&calls_, &due_})
        for (auto& c : *list)
            if (c.hostPtr == host) *c.cancelled = true;
}

bool TimedCalls::IsPending(const Component* host, const std::string& name) const {
    // Calls already moved to due_ for the current pass no longer count as pending.
    for (auto& c : calls_)
        if (c.hostPtr == host && c.name == name && !*c.cancelled && c.host->target) return true;
    return false;
}

void TimedCalls::Tick() {
    constexpr double eps = 1e-6;
    const double now = Time::timeAsDouble();
    const auto frame = Time::frameCount();
    std::vector<Call> due, waiting;
    for (auto& c : calls_) {
        if (*c.cancelled || !c.host->target) continue;
        (frame > c.frame && now + eps >= c.due ? due : waiting).push_back(std::move(c));
    }
    // Stored before any call runs, so calls added by a callback join the waiting list and are not
    // run in this pass.
    calls_ = std::move(waiting);
    due_ = std::move(due);
    for (std::size_t i = 0; i < due_.size(); ++i) {
        // A copy keeps the function alive during its call, and shares the cancelled flag with the
        // entry in due_.
        Call c = due_[i];
        // An earlier call of this pass may have cancelled it or destroyed its host.
        if (*c.cancelled || !c.host->target) continue;
        *c.cancelled = true;
        Scene::Guard("timed call", [&] { c.fn(); });
    }
    due_.clear();
}

}  // namespace engine
