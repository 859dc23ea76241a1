/*
 * Each callback hands its event and the other collider to one helper, which invokes the event only
 * if it has subscribers, so a notification nobody listens to ends there.
 */
#include "game/ColliderTrigger.h"

namespace Zest {

namespace {
// Takes the event by reference, so the subscribers checked are the member's own.
void Raise(engine::Event<engine::Collider*>& event, engine::Collider* other) {
    if (event.HasSubscribers()) event.Invoke(other);
}
}  // namespace

void ColliderTrigger::OnTriggerEnter(engine::Collider* other) {
    Raise(OnTriggerEnterEvent, other);
}
void ColliderTrigger::OnTriggerStay(engine::Collider* other) {
    Raise(OnTriggerStayEvent, other);
}
void ColliderTrigger::OnTriggerExit(engine::Collider* other) {
    Raise(OnTriggerExitEvent, other);
}
void ColliderTrigger::OnCollisionEnter(engine::Collider* other) {
    Raise(OnCollisionEnterEvent, other);
}
void ColliderTrigger::OnCollisionExit(engine::Collider* other) {
    Raise(OnCollisionExitEvent, other);
}

}  // namespace Zest
