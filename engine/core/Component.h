#pragma once
// Components: the behaviour attached to scene objects, with the engine's lifetime notifications.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Graphic;
class CanvasGroup;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Disabled components get no per-frame calls; enable and disable notifications follow the switch.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Routines run on this component and stop when it is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Runs fn once after `delay` seconds of game time; calls of one name can be cancelled together.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // The interface pass asks these of every component of every element each frame (the frame's
    // fingerprint and its drawing): a virtual call costs a fraction of a cast.
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual CanvasGroup* AsCanvasGroup() { return nullptr; }

    // A deep copy with the same fields; the engine attaches it to the copied object.
    virtual std::unique_ptr<Component> Clone() const = 0;

    // Lifetime notifications, in the order the engine sends them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Physics notifications, to both objects' components.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(Collider* /*other*/) {}
    virtual void OnCollisionExit(Collider* /*other*/) {}

    // Engine bookkeeping.
    bool awakeCalled() const { return awake_; }
    bool startCalled() const { return started_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable sent and not yet matched by OnDisable
    bool destroyPending_ = false;
    bool startQueued_ = false;
    std::size_t registryIndex_ = 0;
};

// Base for concrete components: supplies the copy used by Instantiate.
//   class Spinner : public engine::Script<Spinner> { ... };
//   class GameController : public Singleton<GameController> { ... };  // Singleton derives from Script
template <class Derived, class Base = Component>
class Script : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            throw std::logic_error("This component cannot be copied: " + this->name());
        }
    }
};

}  // namespace engine
