#pragma once
// Copies of templates taken and given back: a released copy is deactivated and kept, and the next take
// of the same template reuses it before making a new one.
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class ObjectPool : public Service {
public:
    static ObjectPool& Shared() { return Engine::Current().GetService<ObjectPool>(); }

    // A copy of the template under `parent` with these local values, active. A reused copy is placed as a
    // new one would be (its local scale back to the template's); the rest of its state is as it was left.
    GameObject* Get(const GameObject* original, Transform* parent, Vector3 localPosition = {},
                    Quaternion localRotation = {});
    // The component of the copy that matches the template's component.
    template <class T>
    T* Get(const T* original, Transform* parent, Vector3 localPosition = {},
           Quaternion localRotation = {}) requires std::is_base_of_v<Component, T> {
        GameObject* copy = Get(original->gameObject(), parent, localPosition, localRotation);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // Deactivates the copy and keeps it for reuse. An object the pool did not make is only deactivated.
    void Release(GameObject* object);
    void Release(Component* component) {
        if (component) Release(component->gameObject());
    }

    // Released copies of the template still alive.
    int CountReleased(const GameObject* original) const;

private:
    struct Issued {
        Handle<GameObject> object;
        int original;
    };
    void Prune();

    std::unordered_map<int, std::vector<Handle<GameObject>>> released_;  // by the template's id
    std::unordered_map<int, Issued> issued_;                             // by the copy's id
    std::size_t pruneAt_ = 64;
};

}  // namespace engine
