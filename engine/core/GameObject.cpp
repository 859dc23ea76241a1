#include "engine/core/GameObject.h"

#include <array>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Scene::Current().CreateObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return Scene::Current().CreateObject(std::move(name), nullptr, true);
}

GameObject* GameObject::Find(const std::string& name) { return Scene::Current().Find(name); }

// Searches by transform because an object has just one, so no object is listed twice.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto* t : Scene::Current().FindObjectsOfType<Transform>())
        if (t->gameObject()->CompareTag(tag)) out.push_back(t->gameObject());
    return out;
}

// The mark sits on the root of the template tree only, so the search climbs through the parents.
bool GameObject::isTemplate() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject()->templateRoot_) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    // The first transform attached becomes the object's own; the cast lets derived kinds count
    // too.
    if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
    components_.push_back(std::move(c));
    // Without a scene the component is only stored. With one, it is registered before it is
    // activated.
    if (scene_) {
        scene_->Register(raw);
        if (activeInHierarchy_) scene_->Activate(raw);
    }
}

void GameObject::SwapTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    Transform* fresh = t.get();
    fresh->gameObject_ = this;
    fresh->localPosition_ = old->localPosition_;
    fresh->localRotation_ = old->localRotation_;
    fresh->localScale_ = old->localScale_;
    fresh->parent_ = old->parent_;
    fresh->children_ = std::move(old->children_);
    for (Transform* child : fresh->children_) child->parent_ = fresh;
    if (fresh->parent_) {
        for (auto& slot : fresh->parent_->children_)
            if (slot == old) slot = fresh;
    } else if (scene_) {
        scene_->RemoveRoot(old);
        scene_->AddRoot(fresh);
    }
    old->parent_ = nullptr;
    fresh->ForgetWorld(true);
    transform_ = fresh;
    if (scene_) scene_->Unregister(old);
    components_[0] = std::move(t);  // destroys the old transform; handles to it read as none
    if (scene_) {
        scene_->Register(fresh);
        if (activeInHierarchy_) scene_->Activate(fresh);
    }
}

// Sets only the object's own wish. Under an inactive parent the resulting state does not change,
// so no component is notified.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(true);
}

void GameObject::RefreshActive(bool notify) {
    // First settle the flags of the whole subtree, then notify parents before children.
    std::vector<GameObject*> changed;
    auto walk = [&](auto&& self, GameObject* go) -> void {
        Transform* p = go->transform_->parent();
        // An object without a parent is treated as if its parent were active.
        bool now = go->activeSelf_ && !go->templateRoot_ && !go->destroyPending_ &&
                   (p ? p->gameObject()->activeInHierarchy_ : true);
        // Children depend on this object only through its resulting flag, so if that stays the
        // same, the subtree below needs no visit.
        if (now == go->activeInHierarchy_) return;
        go->activeInHierarchy_ = now;
        changed.push_back(go);
        for (Transform* c : go->transform_->children()) self(self, c->gameObject());
    };
    walk(walk, this);
    if (!notify || !scene_) return;
    // Handles rather than pointers, since an object or component may be gone before its turn
    // comes; it is then skipped.
    std::vector<Handle<GameObject>> handles(changed.begin(), changed.end());
    for (auto& h : handles) {
        GameObject* go = h.get();
        if (!go) continue;
        std::vector<Handle<Component>> comps;
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& ch : comps) {
            Component* c = ch.get();
            if (!c) continue;
            // Read again for each component, so a flag that has changed during the notifications
            // is followed as it now stands.
            if (go->activeInHierarchy_)
                scene_->Activate(c);
            else
                scene_->Deactivate(c);
        }
    }
}

namespace {
// Built on first use. Numbers without a name, such as 3, hold an empty string.
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

// An empty name gives -1 instead of matching the first unnamed layer. If two layers share a name,
// the lower number wins.
int LayerMask::NameToLayer(const std::string& name) {
    auto& names = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? LayerNames()[size_t(layer)] : std::string();
}

// A number outside 0..31 is ignored.
void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) LayerNames()[size_t(layer)] = name;
}

// Unknown names add nothing. "Water" and "UI" are layers 4 and 5, so their mask is 16 + 32 = 48.
int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace engine
