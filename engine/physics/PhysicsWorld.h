#pragma once
// The engine's physics: at every fixed step it finds the overlapping pairs of colliders and tells both
// objects' components.
//
// - A trigger and any other collider that overlap get OnTriggerEnter at the first step, OnTriggerStay
//   at each later step, OnTriggerExit at the first step apart. Two solid colliders get OnCollisionEnter
//   and OnCollisionExit the same way.
// - A collider switched off or whose object is deactivated leaves its contacts at the next step: the
//   exits go out then, like every other notification, and never from inside the code that switched it
//   off. Switching off and on again between two steps still ends the contact (exit, then enter).
// - A destroyed collider leaves its contacts at once, at its destruction (end of the frame), while it
//   can still be named to the others.
// - Every component of an object is told, switched on or not; objects that are inactive or being
//   destroyed are told nothing. Two colliders on one object never pair.
// - Within one step the exits go out before the enters and stays, so a collider moving from one
//   trigger into another hears that it left the first before it entered the second.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"

namespace engine {

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step; the engine runs it after the components' FixedUpdate.
    void Step();

    // The nearest switched-on solid collider of an active object on a layer of the mask.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const;

    // Pairs in contact (trigger or collision) as of the last step.
    std::size_t contactCount() const { return contacts_.size(); }

private:
    friend class Collider;
    void Register(Collider* c);
    void EndContacts(Collider* c);

    enum class Kind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    // A collider taking part in this step, with its shape computed once.
    struct Body {
        Collider* collider;
        const GameObject* owner;
        ColliderShape shape;
        Vector3 min, max;
        bool trigger;
    };
    // Keyed by the two instance ids, lower first; sorted by key.
    struct Contact {
        std::uint64_t key;
        Handle<Collider> a, b;
        std::uint32_t offCountA, offCountB;
        std::uint64_t step;
        bool trigger;
    };
    struct Notice {
        Kind kind;
        Handle<Collider> a, b;
    };

    void Touch(const Body& x, const Body& y);
    static Notice ExitOf(Contact& c);
    void Deliver(const Notice& n);
    static void Tell(Kind kind, const Handle<Collider>& self, const Handle<Collider>& other);

    Engine* engine_;
    int systemId_ = 0;
    std::uint64_t step_ = 0;
    std::vector<Handle<Collider>> colliders_;
    std::vector<Contact> contacts_;
    // Reused from step to step so that a steady scene allocates nothing.
    std::vector<Body> bodies_;
    std::vector<Notice> exits_;
    std::vector<Notice> notices_;
};

}  // namespace engine
