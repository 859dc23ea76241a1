/*
 * Hands out copies of templates and takes them back for reuse. Get pops a released copy from the
 * template's list, or instantiates one and records it in issued_; Release looks the copy up there
 * to find which template's list it goes back to. Both maps hold handles that can go dead, so Get
 * skips dead entries and Prune sweeps them out.
 */
#include "engine/platform/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* ObjectPool::Get(const GameObject* original, Transform* parent, Vector3 localPosition,
                            Quaternion localRotation) {
    if (!IsAlive(original))
        throw MissingReferenceError("The template to copy has been destroyed or was never set.");
    GameObject* go = nullptr;
    auto& free = released_[original->GetInstanceID()];
    while (!free.empty() && !go) {
        GameObject* candidate = free.back().get();
        free.pop_back();
        // A copy destroyed with its old parent is gone from the pool.
        if (candidate && !candidate->destroyPending()) go = candidate;
    }
    if (go) {
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalScale(original->transform()->localScale());
    } else {
        go = Instantiate(original, parent);
        if (issued_.size() >= pruneAt_) Prune();
        issued_[go->GetInstanceID()] = {go, original->GetInstanceID()};
    }
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalRotation(localRotation);
    // Activation comes last, so a reused copy already has its new parent and local values when it
    // wakes.
    go->SetActive(true);
    return go;
}

void ObjectPool::Release(GameObject* object) {
    if (!IsAlive(object)) return;
    object->SetActive(false);
    auto it = issued_.find(object->GetInstanceID());
    // The handle is compared as well as the id, so an entry counts only while it refers to this
    // very object.
    if (it == issued_.end() || it->second.object.get() != object) {
        Log::Warning("Released to the pool an object it did not make: " + object->name());
        return;
    }
    auto& free = released_[it->second.original];
    // Released twice is still one copy to reuse.
    if (std::none_of(free.begin(), free.end(),
                     [&](const Handle<GameObject>& h) { return h.get() == object; }))
        free.push_back(object);
}

int ObjectPool::CountReleased(const GameObject* original) const {
    if (!original) return 0;
    auto it = released_.find(original->GetInstanceID());
    if (it == released_.end()) return 0;
    return int(std::count_if(it->second.begin(), it->second.end(),
                             [](const Handle<GameObject>& h) { return h.get() && !h->destroyPending(); }));
}

// Drops dead handles, then sets the next sweep at twice the surviving count, at least 64: 100
// survivors wait for 200 entries, 10 wait for 64. The doubling keeps the cost per new copy low.
void ObjectPool::Prune() {
    for (auto it = issued_.begin(); it != issued_.end();)
        it = it->second.object ? std::next(it) : issued_.erase(it);
    for (auto& [id, free] : released_)
        free.erase(std::remove_if(free.begin(), free.end(), [](const Handle<GameObject>& h) { return !h; }),
                   free.end());
    pruneAt_ = std::max<std::size_t>(64, issued_.size() * 2);
}

}  // namespace engine
