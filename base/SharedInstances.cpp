#include "base/SharedInstances.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace Zest {

SharedInstances::~SharedInstances() {
    // Latest first, as a scene's parts go.
    for (auto it = forget_.rbegin(); it != forget_.rend(); ++it) (*it)();
}

SharedInstances& SharedInstances::Current() {
    return engine::Engine::Current().GetService<SharedInstances>();
}

std::vector<std::string> SharedInstances::Made() {
    if (!engine::Engine::HasCurrent()) return {};
    if (auto* instances = engine::Engine::Current().FindService<SharedInstances>()) return instances->made_;
    return {};
}

void SharedInstances::Remember(const std::type_info& type, std::function<void()> forget) {
    made_.push_back(NameOf(type));
    forget_.push_back(std::move(forget));
}

std::string SharedInstances::NameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void SharedInstances::ReportMissing(const std::type_info& type, bool* reported) {
    if (engine::Engine::HasCurrent()) {
        *reported = true;
        Current().forget_.push_back([reported] { *reported = false; });
    }
    engine::Log::Error("The shared instance of " + NameOf(type) +
                       " was asked for before the scene's build made it; none is made on first use.");
}

void SharedInstances::ReportSecond(const std::type_info& type) {
    engine::Log::Error("The scene's build made a second shared instance of " + NameOf(type) +
                       "; the first one stays.");
}

}  // namespace Zest
