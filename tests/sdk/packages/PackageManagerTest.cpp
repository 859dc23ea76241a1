/*
 * Checks that the installed-package list is read from an environment variable, can be replaced by
 * a test, and is matched by exact name.
 */
#include "sdk/packages/PackageManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using sdk::packages::PackageManager;

TEST(PackageManager, TheConfigurationListsTheInstalledPackagesAndTestsMayScriptThem) {
    // The doubled comma makes an empty entry, which must be dropped: three fields give two
    // packages.
    setenv("BALLSORT_INSTALLED_PACKAGES", "com.example.one,,com.example.two", 1);
    // The variable is picked up through Reset, so it has to be set first.
    PackageManager::Reset();
    EXPECT_EQ(PackageManager::InstalledPackages(),
              (std::vector<std::string>{"com.example.one", "com.example.two"}));
    EXPECT_TRUE(PackageManager::HasLaunchIntent("com.example.two"));
    // A prefix of an installed name is no match.
    EXPECT_FALSE(PackageManager::HasLaunchIntent("com.example"));
    EXPECT_FALSE(PackageManager::HasLaunchIntent(""));

    PackageManager::SetInstalledPackages({"com.example.three"});
    EXPECT_FALSE(PackageManager::HasLaunchIntent("com.example.one"));
    EXPECT_TRUE(PackageManager::HasLaunchIntent("com.example.three"));

    // Removed before the second Reset so that the list comes back empty and the process-wide
    // variable does not reach other tests.
    unsetenv("BALLSORT_INSTALLED_PACKAGES");
    PackageManager::Reset();
    EXPECT_TRUE(PackageManager::InstalledPackages().empty());
}

}  // namespace
