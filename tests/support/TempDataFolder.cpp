/*
 * Makes a uniquely named folder under the system's temporary directory, can make it the app's data
 * folder, and deletes it with everything inside when the object ends.
 */
#include "support/TempDataFolder.h"

#include <unistd.h>

#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/platform/Application.h"

namespace testsupport {

namespace fs = std::filesystem;

TempDataFolder::TempDataFolder(const std::string& tag, Role role) {
    std::random_device rd;
    const fs::path base = fs::temp_directory_path();
    // create_directory says whether it made the folder; one that exists already is never taken.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate =
            base / ("ballsort-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        // With an error code a failed creation does not throw; it uses up one of the 100 attempts
        // and a new random name is tried.
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) {
            path_ = std::move(candidate);
            if (role == AppData) SetAsAppDataFolder();
            return;
        }
    }
    throw std::runtime_error("no new temporary folder could be made under " + base.string());
}

TempDataFolder::~TempDataFolder() {
    // Removal errors are dropped, since a throw from a destructor would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempDataFolder::SetAsAppDataFolder() const {
    engine::Application::SetPersistentDataPath(path_.string());
}

}  // namespace testsupport
