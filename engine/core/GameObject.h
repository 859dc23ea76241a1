#pragma once
// Scene objects: a name, a tag, a layer, an active flag, one transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // A new object in the live scene, under `parent` when given (keeping local values at zero).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A new object tree kept out of the live scene: never active, never updated, only copied and read.
    static GameObject* CreateTemplate(std::string name);
    // The first active object of the live scene with this name.
    static GameObject* Find(const std::string& name);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    ~GameObject() override;

    Transform* transform() const { return transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // As AddComponent, with `prepare` run on the new component before its creation notification (for
    // what that notification may already ask for, such as the component's own shared instance).
    template <class T, class Prepare>
    T* AddPreparedComponent(Prepare&& prepare) {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        prepare(*raw);
        Attach(std::move(c));
        return raw;
    }
    // Replaces the transform by one of a derived kind (rectangle transforms), keeping placement and
    // hierarchy.
    template <class T>
    T* ReplaceTransform() {
        auto t = std::make_unique<T>();
        T* raw = t.get();
        SwapTransform(std::move(t));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (std::size_t i = FirstCandidate<T>(); i < components_.size(); ++i)
            if (auto* p = As<T>(components_[i].get()); p && !components_[i]->destroyPending()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (std::size_t i = FirstCandidate<T>(); i < components_.size(); ++i)
            if (auto* p = As<T>(components_[i].get()); p && !components_[i]->destroyPending())
                out.push_back(p);
        return out;
    }
    // The component as a T, or nullptr. A final component class is told by its type alone, not by a
    // cast that walks every base (the board looks its balls up often).
    template <class T>
    static T* As(Component* c) {
        if constexpr (IsSealed<T>()) {
            const std::type_info& type = typeid(*c);
            if (&type == &typeid(T)) return static_cast<T*>(c);
            // One type has one name, and other types' names mostly differ at once.
            return !NamesDifferEarly(type.name(), typeid(T).name()) && type == typeid(T) ? static_cast<T*>(c)
                                                                                         : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* p = GetComponent<T>()) return p;
        for (Transform* child : transform_->children())
            if (auto* p = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* p = t->gameObject()->GetComponent<T>()) return p;
        return nullptr;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Inside a template tree (kept out of the live scene).
    bool isTemplate() const;
    bool destroyPending() const { return destroyPending_; }
    // Objects so marked survive scene changes (there is one scene; kept for the record).
    void MarkDontDestroyOnLoad() { dontDestroyOnLoad_ = true; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    template <class T>
    static constexpr bool IsSealed() {
        return std::is_final_v<T> && std::is_base_of_v<Component, T>;
    }
    // The transform comes first; a final class that is no transform cannot be it.
    template <class T>
    static constexpr std::size_t FirstCandidate() {
        return IsSealed<T>() && !std::is_base_of_v<Transform, T> ? 1 : 0;
    }
    static bool NamesDifferEarly(const char* a, const char* b) {
        for (int i = 0; i < 4; ++i) {
            if (a[i] != b[i]) return true;
            if (!a[i]) return false;
        }
        return false;
    }

    void Attach(std::unique_ptr<Component> c);
    void SwapTransform(std::unique_ptr<Transform> t);
    void RefreshActive(bool notify);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* p : GetComponents<T>()) out.push_back(p);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;  // also components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool templateRoot_ = false;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    std::size_t sceneIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

// The engine's layer table: numbers 0..31 with names.
class LayerMask {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    static int GetMask(std::initializer_list<std::string> names);
};

}  // namespace engine
