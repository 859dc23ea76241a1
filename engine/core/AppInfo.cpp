/*
 * Keeps one process-wide AppInfo behind a mutex and passes each stored value through WithDefaults,
 * so readers never see an empty name, version or resources folder.
 */
#include "engine/core/AppInfo.h"

#include <mutex>

namespace engine {

namespace {

AppInfo WithDefaults(AppInfo info) {
    if (info.name.empty()) info.name = AppInfo::DefaultName;
    if (info.version.empty()) info.version = AppInfo::DefaultVersion;
    if (info.resourcesFolder.empty()) info.resourcesFolder = AppInfo::DefaultResourcesFolder;
    return info;
}

struct InfoState {
    std::mutex mutex;
    AppInfo info = WithDefaults({});
};

InfoState& State() {
    static InfoState s;
    return s;
}

}  // namespace

// Returns a copy made under the lock, so a later Set does not change what the caller holds.
AppInfo AppInfo::Current() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.info;
}

void AppInfo::Set(const AppInfo& info) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.info = WithDefaults(info);
}

}  // namespace engine
