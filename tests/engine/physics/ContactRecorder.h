/*
 * Turns physics callbacks into lines of text, so that a test can compare what happened with a list
 * of expected lines. A test places objects, adds colliders, attaches recorders to a log it owns,
 * runs frames and then compares. Recorders may share one log, which then also shows the order
 * between objects.
 */
#pragma once
// Test helpers: a component that writes down every physics notification its object gets, and shortcuts
// for placing colliders.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// "<frame> <object> <notification> <other object>", in the order they arrive.
using ContactLog = std::vector<std::string>;

class ContactRecorder : public engine::Script<ContactRecorder> {
public:
    // Not owned. It must be set before the first notification, since Note uses it unchecked.
    ContactLog* log = nullptr;

    void OnTriggerEnter(engine::Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(engine::Collider* other) override { Note("CollisionEnter", other); }
    void OnCollisionExit(engine::Collider* other) override { Note("CollisionExit", other); }

private:
    void Note(const char* what, engine::Collider* other) {
        log->push_back(std::to_string(engine::Time::frameCount()) + " " + gameObject()->name() + " " + what +
                       " " + other->gameObject()->name());
    }
};

// Must match Note's format character for character: Line(2, "wall", "CollisionEnter", "ball")
// gives "2 wall CollisionEnter ball".
inline std::string Line(long frame, const std::string& self, const std::string& what,
                        const std::string& other) {
    return std::to_string(frame) + " " + self + " " + what + " " + other;
}

inline engine::GameObject* Place(const std::string& name, engine::Vector3 position,
                                 engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    return go;
}

inline engine::BoxCollider* AddBox(engine::GameObject* go, engine::Vector3 size, bool trigger = false) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

inline engine::SphereCollider* AddSphere(engine::GameObject* go, float radius, bool trigger = false) {
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return sphere;
}

// The recorder keeps the log's address, so the log must outlive the last notification.
inline ContactRecorder* Record(engine::GameObject* go, ContactLog& log) {
    auto* r = go->AddComponent<ContactRecorder>();
    r->log = &log;
    return r;
}

// Each frame of this engine covers exactly one fixed step.
inline std::unique_ptr<engine::Clock> OneStepPerFrame() {
    // With one step per frame, the frame number in a log line is also the number of the physics
    // step that caused it.
    return std::make_unique<engine::SimulatedClock>(0.02);
}

}  // namespace physics_test
