#pragma once
// The phone's package manager, as far as the game asks it: which other apps are installed. Here the
// installed packages are a list of package ids: from the environment variable
// BALLSORT_INSTALLED_PACKAGES (comma-separated) when first asked, or set by tests.
#include <string>
#include <vector>

namespace sdk::packages {

class PackageManager {
public:
    // True when the package is installed and can be launched.
    static bool HasLaunchIntent(const std::string& packageName);

    static void SetInstalledPackages(std::vector<std::string> packageNames);
    static std::vector<std::string> InstalledPackages();
    // Back to the configuration's list.
    static void Reset();
};

}  // namespace sdk::packages
