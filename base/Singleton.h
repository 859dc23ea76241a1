#pragma once
// Shared-instance base of the long-lived controllers. The scene's build makes the one instance
// (SharedInstances::Make); SharedInstance finds it. Asked for before that, or in a scene that has none,
// it finds none and says so in the error log, once per type and scene: nothing is made on first use, so
// the order in which a scene is built is the build's to say, never a caller's.
#include <mutex>
#include <typeinfo>

#include "base/SharedInstances.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Zest {

template <class T>
class Singleton : public engine::Script<T> {
public:
    // The instance the scene's build made; none when it made none yet or it has been destroyed.
    static T* SharedInstance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (T* made = _instance.get()) return made;
        // Once made, a destroyed instance reads as none without a line: its scene's part has gone.
        if (!_instance.RawLife() && !_reported) SharedInstances::ReportMissing(typeid(T), &_reported);
        return nullptr;
    }

    // The same without the error line, for a caller that may run before the build makes it and copes.
    static T* SharedInstanceIfMade() {
        std::lock_guard<std::mutex> guard(_lock);
        return _instance.get();
    }

private:
    friend class SharedInstances;
    static inline engine::Handle<T> _instance;
    static inline std::mutex _lock;
    static inline bool _reported = false;
};

}  // namespace Zest
