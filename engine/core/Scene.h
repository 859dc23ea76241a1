#pragma once
// The one scene: owns every object, sends the lifetime notifications, copies templates and runs
// deferred destruction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running engine.
    static Scene& Current();
    static bool HasCurrent();

    GameObject* CreateObject(std::string name, Transform* parent, bool asTemplate);

    // The first component of this type on an active object of the live scene.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c && !c->destroyPending_ && c->gameObject()->activeInHierarchy())
                if (auto* p = dynamic_cast<T*>(c)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroyPending_ && c->gameObject()->activeInHierarchy())
                if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
        return out;
    }
    GameObject* Find(const std::string& name) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Deep copy of an object tree with every component; references inside the tree are redirected to
    // the copy. The copy keeps the original's local values under `parent`.
    GameObject* Instantiate(const GameObject* original, Transform* parent);
    // Deferred destruction at the end of the frame (or after `delay` seconds of game time).
    void Destroy(Object* target, float delay = 0);

    // For reusing copies instead of making new ones. Restore puts a copy of `original` back as
    // Instantiate made it: the local placement (position, rotation, scale), active switch, name, tag and
    // layer of every object of its tree and the switch of every component are the original's again; the
    // components' own fields are theirs to reset. False, with nothing changed, when the trees no longer
    // match (an object or a component added or removed since).
    bool Restore(GameObject* copy, const GameObject* original);
    // Gives a live object a new identity, as a new copy would have: every handle to it reads as none
    // from now on, and so the tweens, routines, timed calls and bound handlers that hang on it end; it
    // takes a new instance id. A destruction asked for still happens; a component not yet started
    // still starts.
    void Renew(Object* target);
    void Renew(GameObject* target);
    void Renew(Component* target);

    // Frame phases, called by the engine's frame loop.
    void RunStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void ProcessDestroys();
    // Game time of the first delayed destruction (a huge value when none waits).
    double NextDestroyDue() const;
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Notifications are sent through here: an exception is logged and the frame goes on.
    static void SafeCall(Component* c, const char* what, void (Component::*fn)());
    template <class F>
    static void Guard(const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogException(what, e.what());
        } catch (...) {
            LogException(what, "unknown error");
        }
    }
    static void LogException(const char* what, const char* message);

    // Internal hooks used by GameObject and Component.
    void Register(Component* c);
    void Unregister(Component* c);
    void Activate(Component* c);    // awake + enable as the rules say
    void Deactivate(Component* c);  // disable, stop routines
    void QueueStart(Component* c);
    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);

private:
    void RenewIdentity(Object* target);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    template <class Fn>
    void ForEachLive(Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // in creation order; nulled when removed, compacted later
    std::vector<Transform*> roots_;
    std::vector<Handle<Component>> startQueue_;  // handles: a queued component may die first
    std::vector<Handle<Component>> startSpare_;  // the last queue run, emptied, for its room
    struct PendingDestroy {
        std::shared_ptr<detail::Life> target;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue_;
    bool compactNeeded_ = false;
};

// Scene shortcuts in the style of the game's code.
template <class T>
T* FindObjectOfType() {
    return Scene::Current().FindObjectOfType<T>();
}
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) requires std::is_base_of_v<Component, T> {
    const GameObject* go = original->gameObject();
    // Position of the component among its object's components of the same type.
    auto same = go->template GetComponents<T>();
    std::size_t index = 0;
    for (; index < same.size(); ++index)
        if (same[index] == original) break;
    GameObject* copy = Instantiate(go, parent);
    auto mine = copy->template GetComponents<T>();
    return index < mine.size() ? mine[index] : nullptr;
}
void Destroy(Object* target, float delay = 0);
bool Restore(GameObject* copy, const GameObject* original);
void Renew(Object* target);
void Renew(GameObject* target);
void Renew(Component* target);

}  // namespace engine
