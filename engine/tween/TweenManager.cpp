#include "engine/tween/TweenManager.h"

#include <atomic>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Tells managers apart, so a handle kept across engines never finds a tween of a later one.
std::atomic<std::uint64_t> g_nextSerial{1};
}  // namespace

TweenManager::TweenManager()
    : engine_(&Engine::Current()),
      serial_(g_nextSerial++),
      lastTime_(Time::timeAsDouble()),
      lastUnscaledTime_(Time::unscaledTimeAsDouble()),
      lastRealTime_(Time::realTime()) {
    systemId_ = engine_->AddSystem(Phase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    engine_->RemoveSystem(systemId_);
}

TweenManager& TweenManager::Current() {
    return Engine::Current().GetService<TweenManager>();
}

Tweener& TweenManager::Create(const Object* target, float duration) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = std::uint32_t(slots_.size());
        slots_.push_back(std::make_unique<Tweener>());
        slots_.back()->slot_ = slot;
    }
    Tweener& t = *slots_[slot];
    t.Begin(target, duration, Time::frameCount());
    active_.push_back(slot);
    return t;
}

Tween TweenManager::HandleOf(const Tweener& tweener) const {
    return Tween(serial_, tweener.slot_, tweener.generation_);
}

Tweener* TweenManager::Find(std::uint64_t manager, std::uint32_t slot, std::uint32_t generation) const {
    if (manager != serial_ || slot >= slots_.size()) return nullptr;
    Tweener* t = slots_[slot].get();
    return t->generation_ == generation && t->active_ ? t : nullptr;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const detail::Life* life = target->LifeToken().get();
    int killed = 0;
    // Completion callbacks may start new tweens of the same target; those stay.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tweener& t = *slots_[active_[i]];
        if (!t.active_ || !t.HasTarget(life)) continue;
        t.Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::SetCapacity(int tweeners, int /*sequences*/) {
    if (tweeners <= int(slots_.size())) return;
    slots_.reserve(std::size_t(tweeners));
    active_.reserve(std::size_t(tweeners));
    free_.reserve(std::size_t(tweeners));
    // Lowest slots on top of the free list, so they are taken first.
    const auto first = std::uint32_t(slots_.size());
    for (auto slot = first; slot < std::uint32_t(tweeners); ++slot) {
        slots_.push_back(std::make_unique<Tweener>());
        slots_.back()->slot_ = slot;
    }
    for (auto slot = std::uint32_t(tweeners); slot-- > first;) free_.push_back(slot);
}

int TweenManager::activeCount() const {
    int n = 0;
    for (auto slot : active_)
        if (slots_[slot]->active_) ++n;
    return n;
}

bool TweenManager::IsMoving() const {
    const bool paused = Time::gamePaused();
    for (auto slot : active_)
        if (slots_[slot]->active_ && (!paused || slots_[slot]->onRealTime())) return true;
    return false;
}

void TweenManager::Update() {
    // Deltas from the clock's double times, so long tweens do not drift.
    const double now = Time::timeAsDouble(), unscaledNow = Time::unscaledTimeAsDouble();
    const double delta = now - lastTime_, unscaledDelta = unscaledNow - lastUnscaledTime_;
    const double realNow = Time::realTime(), realDelta = realNow - lastRealTime_;
    lastTime_ = now;
    lastUnscaledTime_ = unscaledNow;
    lastRealTime_ = realNow;
    const std::int64_t frame = Time::frameCount();

    // Tweens created by callbacks are appended; they wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tweener& t = *slots_[active_[i]];
        if (t.createdFrame_ >= frame) continue;
        t.Advance(t.onRealTime() ? realDelta : t.ignoresTimeScale() ? unscaledDelta : delta);
    }
    Sweep();
}

void TweenManager::Sweep() {
    // By index: releasing a callback's captures may run code that creates a tween.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t slot = active_[i];
        if (slots_[slot]->active_) {
            active_[kept++] = slot;
        } else {
            slots_[slot]->Recycle();
            free_.push_back(slot);
        }
    }
    active_.resize(kept);
}

}  // namespace engine
