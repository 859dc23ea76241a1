#pragma once
// Shared-instance base of the long-lived controllers: the first lookup finds the component in the scene
// or creates it on the shared "Singleton" host object, and caches it.
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Zest {

template <class T>
class Singleton : public engine::Script<T> {
public:
    static T* SharedInstance() {
        // Recursive: a component's Awake may ask for its own shared instance while it is being added.
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) _instance = engine::Scene::Current().FindObjectOfType<T>();
        if (!_instance) {
            engine::GameObject* host = engine::GameObject::Find("Singleton");
            if (!host) host = engine::GameObject::Create("Singleton");
            T* created = host->AddComponent<T>();
            _instance = created;
            host->MarkDontDestroyOnLoad();
        }
        return _instance.get();
    }

private:
    static inline engine::Handle<T> _instance;
    static inline std::recursive_mutex _lock;
};

}  // namespace Zest
