/*
 * Carries out what a component asks of its surroundings: enable changes go to the scene, routines
 * and timed calls to the running engine, each registered under this component so they can be
 * cancelled together. The cancelling calls and IsInvoking tolerate having no engine, while
 * StartRoutine on an active object and Invoke require one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// Only the enabled switch is carried over; the copy starts unattached, with no notifications sent
// yet.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On a detached, inactive or dying component only the switch is stored, with no notification
    // sent.
    if (!gameObject_ || !gameObject_->scene_ || !gameObject_->activeInHierarchy() || destroyPending_) return;
    if (on)
        gameObject_->scene_->Activate(this);
    else if (enabledNotified_) {
        // Cleared before the call, so an OnDisable that toggles the component again cannot get a
        // second notification for the same OnEnable.
        enabledNotified_ = false;
        Scene::SafeCall(this, "OnDisable", &Component::OnDisable);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyPending_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity counts here: a disabled component on an active object can still
    // start routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" +
                   (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive.");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle = RoutineHandle{};
}

void Component::StopAllRoutines() {
    if (Engine::HasCurrent()) Engine::Current().routines().StopAll(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    Engine::Current().timedCalls().Add(this, name, delay, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
    if (Engine::HasCurrent()) Engine::Current().timedCalls().Cancel(this, name);
}

void Component::CancelInvoke() {
    if (Engine::HasCurrent()) Engine::Current().timedCalls().CancelAll(this);
}

bool Component::IsInvoking(const std::string& name) const {
    return Engine::HasCurrent() && Engine::Current().timedCalls().IsPending(this, name);
}

}  // namespace engine
