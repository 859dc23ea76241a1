/*
 * Turns collider overlaps into enter, stay and exit calls, and answers ray queries. Step copies
 * the active colliders into bodies_, and Touch matches each overlapping pair against contacts_,
 * stamping it with the current step number. Contacts left with an old stamp have ended. Notices
 * are queued during this pass and delivered only once contacts_ is up to date. EndContacts takes a
 * shorter route for a single collider, and Raycast reads the live colliders without using the
 * step's results.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Ids 3 and 7 give 3 in the upper 32 bits and 7 in the lower. The 32-bit casts keep the second id
// out of the first one's half.
std::uint64_t KeyOf(const Collider* lo, const Collider* hi) {
    return (std::uint64_t(std::uint32_t(lo->GetInstanceID())) << 32) | std::uint32_t(hi->GetInstanceID());
}

// The range check comes first because shifting by 32 or more is undefined. Mask 5 accepts layers 0
// and 2.
bool LayerInMask(int layer, int layerMask) {
    return layer >= 0 && layer < 32 && ((std::uint32_t(layerMask) >> layer) & 1u);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : engine_(&Engine::Current()) {
    systemId_ = engine_->AddSystem(Phase::FixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    // The registered callback captures this, so it must not outlive the world.
    engine_->RemoveSystem(systemId_);
}

void PhysicsWorld::Register(Collider* c) {
    colliders_.emplace_back(c);
}

void PhysicsWorld::Step() {
    ++step_;
    // Handles of destroyed colliders must go first, since the loop below dereferences each one
    // unchecked.
    std::erase_if(colliders_, [](const Handle<Collider>& h) { return !h; });

    bodies_.clear();
    for (const auto& h : colliders_) {
        Collider* c = h.get();
        if (!c->isActiveAndEnabled()) continue;
        ColliderShape shape = c->worldShape();
        Bounds b = Geometry::BoundsOf(shape);
        bodies_.push_back({c, c->gameObject(), shape, b.min(), b.max(), c->isTrigger});
    }

    // No game code runs until every pair is settled.
    exits_.clear();
    notices_.clear();
    const std::size_t n = bodies_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Body& x = bodies_[i];
        // Starting at i + 1 visits each pair once: 100 bodies make 4950 pairs.
        for (std::size_t j = i + 1; j < n; ++j) {
            const Body& y = bodies_[j];
            if (x.owner == y.owner) continue;
            // Cheap rejection by bounds. The comparisons are strict so that boxes that merely
            // touch still reach the exact test.
            if (x.min.x > y.max.x || y.min.x > x.max.x || x.min.y > y.max.y || y.min.y > x.max.y ||
                x.min.z > y.max.z || y.min.z > x.max.z)
                continue;
            if (!Geometry::Overlaps(x.shape, y.shape)) continue;
            Touch(x, y);
        }
    }
    // Exits are collected before the erase because ExitOf takes the handles out of the contact.
    for (auto& c : contacts_)
        if (c.step != step_) exits_.push_back(ExitOf(c));
    std::erase_if(contacts_, [this](const Contact& c) { return c.step != step_; });

    for (const auto& notice : exits_) Deliver(notice);
    for (const auto& notice : notices_) Deliver(notice);
}

void PhysicsWorld::Touch(const Body& x, const Body& y) {
    // Ordering by id gives a pair the same key whichever collider the scan meets first.
    const bool xFirst = x.collider->GetInstanceID() < y.collider->GetInstanceID();
    Collider* lo = xFirst ? x.collider : y.collider;
    Collider* hi = xFirst ? y.collider : x.collider;
    const bool trigger = x.trigger || y.trigger;
    const std::uint64_t key = KeyOf(lo, hi);
    // contacts_ is sorted by key, so this finds either the pair or the place to insert it without
    // breaking the order.
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, std::uint64_t k) { return c.key < k; });
    if (it != contacts_.end() && it->key == key) {
        if (it->offCountA == lo->offCount_ && it->offCountB == hi->offCount_ && it->trigger == trigger) {
            it->step = step_;
            // A continuing solid contact is only restamped; there is no stay notice for
            // collisions.
            if (trigger) notices_.push_back({Kind::TriggerStay, it->a, it->b});
            return;
        }
        // Switched off and on, or made a trigger or solid, since the last step: that contact is over.
        exits_.push_back(ExitOf(*it));
        *it = Contact{key, lo, hi, lo->offCount_, hi->offCount_, step_, trigger};
    } else {
        it = contacts_.insert(it, Contact{key, lo, hi, lo->offCount_, hi->offCount_, step_, trigger});
    }
    notices_.push_back({trigger ? Kind::TriggerEnter : Kind::CollisionEnter, it->a, it->b});
}

// Moves the handles out, so the caller must erase or overwrite the contact afterwards. The kind
// comes from the flag stored at enter, so a collider changed from trigger to solid still gets a
// trigger exit.
PhysicsWorld::Notice PhysicsWorld::ExitOf(Contact& c) {
    return {c.trigger ? Kind::TriggerExit : Kind::CollisionExit, std::move(c.a), std::move(c.b)};
}

void PhysicsWorld::EndContacts(Collider* c) {
    // A destruction is rare; a list of its own keeps this safe whatever the step is doing.
    std::vector<Notice> ended;
    for (auto& contact : contacts_)
        if (contact.a == c || contact.b == c) ended.push_back(ExitOf(contact));
    if (ended.empty()) return;
    // Relies on a moved-from handle reading as empty. Erasing before delivery means a handler that
    // destroys another collider cannot have the same contact reported again.
    std::erase_if(contacts_, [](const Contact& contact) { return !contact.a; });
    for (const auto& notice : ended) Deliver(notice);
}

void PhysicsWorld::Deliver(const Notice& n) {
    // Side a, the collider with the lower id, hears first.
    Tell(n.kind, n.a, n.b);
    Tell(n.kind, n.b, n.a);
}

void PhysicsWorld::Tell(Kind kind, const Handle<Collider>& self, const Handle<Collider>& other) {
    // Handlers may switch, move or destroy anything: everything is looked up again before each call.
    for (std::size_t i = 0;; ++i) {
        Collider* me = self.get();
        Collider* them = other.get();
        // If either collider is gone, the remaining components are not told.
        if (!me || !them) return;
        const GameObject* go = me->gameObject();
        if (!go || go->destroyPending() || !go->activeInHierarchy()) return;
        const auto& components = go->components();
        if (i >= components.size()) return;
        Component* c = components[i].get();
        if (c->destroyPending()) continue;
        switch (kind) {
            case Kind::TriggerEnter:
                Scene::Guard("OnTriggerEnter", [&] { c->OnTriggerEnter(them); });
                break;
            case Kind::TriggerStay:
                Scene::Guard("OnTriggerStay", [&] { c->OnTriggerStay(them); });
                break;
            case Kind::TriggerExit:
                Scene::Guard("OnTriggerExit", [&] { c->OnTriggerExit(them); });
                break;
            case Kind::CollisionEnter:
                Scene::Guard("OnCollisionEnter", [&] { c->OnCollisionEnter(them); });
                break;
            case Kind::CollisionExit:
                Scene::Guard("OnCollisionExit", [&] { c->OnCollisionExit(them); });
                break;
        }
    }
}

// Shapes are computed from the current transforms, so moves made since the last step count.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    bool found = false;
    float best = maxDistance;
    for (const auto& h : colliders_) {
        Collider* c = h.get();
        if (!c || c->isTrigger || !c->isActiveAndEnabled()) continue;
        if (!LayerInMask(c->gameObject()->layer(), layerMask)) continue;
        float distance = 0;
        Vector3 normal;
        if (!Geometry::Raycast(c->worldShape(), ray, best, distance, normal)) continue;
        // At equal distance the collider registered earlier wins. Checking found first lets a
        // first hit at exactly maxDistance count, as best starts at that value.
        if (found && distance >= best) continue;
        found = true;
        best = distance;
        hit.collider = c;
        hit.distance = distance;
        hit.point = ray.GetPoint(distance);
        hit.normal = normal;
    }
    return found;
}

}  // namespace engine
