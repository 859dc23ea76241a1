/*
 * Gives each object its id and life token, and redirects handles inside a copied tree to the
 * copies. While a CloneContext is current, copied objects and handles register with it;
 * RedirectHandles then swaps tokens once the copying is done.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "engine/core/CloneContext.h"

namespace engine {

namespace {
int g_nextId = 1;
}  // namespace

Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::Life>()) {
    life_->target = this;
}

Object::Object(const Object& other)
    : name_(other.name_), id_(g_nextId++), life_(std::make_shared<detail::Life>()) {
    life_->target = this;
    if (detail::currentClone) detail::currentClone->MapObject(&other, this);
}

Object::~Object() {
    life_->target = nullptr;
}

void Object::Renew() {
    // Old handles keep the old token, so it must be cleared before being replaced.
    life_->target = nullptr;
    life_ = std::make_shared<detail::Life>();
    life_->target = this;
    id_ = g_nextId++;
}

namespace detail {

CloneContext::CloneContext() : previous_(detail::currentClone) {
    detail::currentClone = this;
}
CloneContext::~CloneContext() {
    // Contexts nest, so they must end in reverse order of creation.
    detail::currentClone = previous_;
}

void CloneContext::MapObject(const Object* original, Object* copy) {
    map_.emplace_back(original, copy);
    sorted_ = false;
}

Object* CloneContext::CopyOf(const Object* original) const {
    // std::less gives a total order even for unrelated pointers, which plain < does not guarantee.
    const std::less<const Object*> less;
    // Sorting waits for the first lookup after an insertion.
    if (!sorted_) {
        std::sort(map_.begin(), map_.end(),
                  [&](const auto& a, const auto& b) { return less(a.first, b.first); });
        sorted_ = true;
    }
    auto it = std::lower_bound(map_.begin(), map_.end(), original,
                               [&](const auto& entry, const Object* key) { return less(entry.first, key); });
    return it != map_.end() && it->first == original ? it->second : nullptr;
}

void CloneContext::RedirectHandles() {
    // Leave the context first so that replacing the tokens registers nothing.
    detail::currentClone = previous_;
    for (auto* slot : slots_) {
        if (!*slot) continue;
        Object* target = (*slot)->target;
        if (!target) continue;
        // Targets outside the copied tree have no copy, so their handles stay unchanged.
        if (Object* copy = CopyOf(target)) *slot = copy->LifeToken();
    }
    slots_.clear();
    detail::currentClone = this;
}

void RegisterCopiedHandle(std::shared_ptr<Life>* slot) {
    if (detail::currentClone) detail::currentClone->slots_.insert(slot);
}
void UnregisterCopiedHandle(std::shared_ptr<Life>* slot) {
    if (detail::currentClone) detail::currentClone->slots_.erase(slot);
}

}  // namespace detail
}  // namespace engine
