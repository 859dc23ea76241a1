#pragma once
// The shared instances of the running scene. The scene's build makes each one here, in the order the
// parts that use them need; nothing makes one on first use, so asking for a Singleton<T> before its Make
// is an error in the log and finds none. They are forgotten when the scene goes (with its engine), so
// the next build, in this process too, makes fresh ones.
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Zest {

template <class T>
class Singleton;

class SharedInstances : public engine::Service {
public:
    SharedInstances() = default;
    SharedInstances(const SharedInstances&) = delete;
    SharedInstances& operator=(const SharedInstances&) = delete;
    ~SharedInstances() override;

    // Adds a T to `host` and makes it T's shared instance (Singleton<T>::SharedInstance, or T's static
    // `SharedInstance` handle) before the component's creation notification runs. A second Make of one
    // type in a scene is an error: the first one stays.
    template <class T>
    static T* Make(engine::GameObject& host) {
        if constexpr (std::is_base_of_v<Singleton<T>, T>) {
            return MakeInto<T>(host, T::_instance, T::_lock, &T::_reported);
        } else {
            static std::mutex noLock;
            return MakeInto<T>(host, T::SharedInstance, noLock, nullptr);
        }
    }

    // The types made in the running scene, in the order made ("Zest::GameController").
    static std::vector<std::string> Made();
    // The error line of a shared instance asked for before the scene made it. `reported` is set for the
    // rest of the running scene (with no engine running, every ask says it).
    static void ReportMissing(const std::type_info& type, bool* reported);
    static std::string NameOf(const std::type_info& type);

private:
    template <class T, class Lock>
    static T* MakeInto(engine::GameObject& host, engine::Handle<T>& slot, Lock& lock, bool* reported) {
        if (T* made = slot.get()) {
            ReportSecond(typeid(T));
            return made;
        }
        return host.AddPreparedComponent<T>([&](T& created) {
            {
                std::lock_guard<Lock> guard(lock);
                slot = &created;
            }
            Current().Remember(typeid(T), [&slot, &lock, reported] {
                std::lock_guard<Lock> guard(lock);
                slot.Reset();
                // A later scene that asks too early is told again.
                if (reported) *reported = false;
            });
        });
    }
    static SharedInstances& Current();
    static void ReportSecond(const std::type_info& type);
    void Remember(const std::type_info& type, std::function<void()> forget);

    std::vector<std::string> made_;
    std::vector<std::function<void()>> forget_;
};

}  // namespace Zest
