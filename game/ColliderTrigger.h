/*
 * Turns five engine callbacks, three for triggers and two for collisions, into public events, so a
 * listener subscribes to this component instead of deriving from it. The argument is the other
 * collider, passed on as received, and no state is kept between notifications.
 */
#pragma once
// Relays the physics notifications of its object's trigger volume to whoever listens (the boxes).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}

namespace Zest {

class ColliderTrigger : public engine::Script<ColliderTrigger> {
public:
    engine::Event<engine::Collider*> OnTriggerEnterEvent;
    engine::Event<engine::Collider*> OnTriggerStayEvent;
    engine::Event<engine::Collider*> OnTriggerExitEvent;
    engine::Event<engine::Collider*> OnCollisionEnterEvent;
    engine::Event<engine::Collider*> OnCollisionExitEvent;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(engine::Collider* other) override;
    void OnCollisionExit(engine::Collider* other) override;
};

}  // namespace Zest
