#include "engine/core/Object.h"

#include <unordered_set>

#include "engine/core/CloneContext.h"

namespace engine {

namespace {
int g_nextId = 1;
thread_local detail::CloneContext* g_clone = nullptr;
}  // namespace

Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::Life>()) {
    life_->target = this;
}

Object::Object(const Object& other)
    : name_(other.name_), id_(g_nextId++), life_(std::make_shared<detail::Life>()) {
    life_->target = this;
    if (g_clone) g_clone->MapObject(&other, this);
}

Object::~Object() {
    life_->target = nullptr;
}

void Object::Renew() {
    life_->target = nullptr;
    life_ = std::make_shared<detail::Life>();
    life_->target = this;
    id_ = g_nextId++;
}

namespace detail {

CloneContext::CloneContext() : previous_(g_clone) {
    g_clone = this;
}
CloneContext::~CloneContext() {
    g_clone = previous_;
}

void CloneContext::MapObject(const Object* original, Object* copy) {
    map_[original] = copy;
}

Object* CloneContext::CopyOf(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
}

void CloneContext::RedirectHandles() {
    // Leave the context first so that replacing the tokens registers nothing.
    g_clone = previous_;
    for (auto* slot : slots_) {
        if (!*slot) continue;
        Object* target = (*slot)->target;
        if (!target) continue;
        if (Object* copy = CopyOf(target)) *slot = copy->LifeToken();
    }
    slots_.clear();
    g_clone = this;
}

void RegisterCopiedHandle(std::shared_ptr<Life>* slot) {
    if (g_clone) g_clone->slots_.insert(slot);
}
void UnregisterCopiedHandle(std::shared_ptr<Life>* slot) {
    if (g_clone) g_clone->slots_.erase(slot);
}
bool CloningInProgress() {
    return g_clone != nullptr;
}

}  // namespace detail
}  // namespace engine
