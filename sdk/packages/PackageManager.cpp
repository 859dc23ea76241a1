/*
 * Answers whether a package id is in one process-wide list guarded by a mutex. The list is read
 * from the environment on first use unless SetInstalledPackages has filled it before. Reset drops
 * it, so the next query reads the environment again.
 */
#include "sdk/packages/PackageManager.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>

namespace sdk::packages {

namespace {

struct State {
    std::mutex mutex;
    // No value means not loaded yet, which differs from an empty list: setting an empty list keeps
    // the environment from being read.
    std::optional<std::vector<std::string>> installed;
};

State& Packages() {
    static State s;
    return s;
}

std::vector<std::string> FromEnvironment() {
    std::vector<std::string> ids;
    const char* text = std::getenv("BALLSORT_INSTALLED_PACKAGES");
    if (!text) return ids;
    std::stringstream in(text);
    // Ids are not trimmed: "a, b" yields "a" and " b", and a query for "b" then finds nothing.
    for (std::string id; std::getline(in, id, ',');)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

// Call with the mutex held.
std::vector<std::string>& Installed(State& s) {
    if (!s.installed) s.installed = FromEnvironment();
    return *s.installed;
}

}  // namespace

bool PackageManager::HasLaunchIntent(const std::string& packageName) {
    auto& s = Packages();
    std::lock_guard lock(s.mutex);
    const auto& ids = Installed(s);
    return !packageName.empty() && std::find(ids.begin(), ids.end(), packageName) != ids.end();
}

void PackageManager::SetInstalledPackages(std::vector<std::string> packageNames) {
    auto& s = Packages();
    std::lock_guard lock(s.mutex);
    s.installed = std::move(packageNames);
}

std::vector<std::string> PackageManager::InstalledPackages() {
    auto& s = Packages();
    std::lock_guard lock(s.mutex);
    return Installed(s);
}

void PackageManager::Reset() {
    auto& s = Packages();
    std::lock_guard lock(s.mutex);
    s.installed.reset();
}

}  // namespace sdk::packages
