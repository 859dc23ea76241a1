#pragma once
// A folder of one test's own under the system's temporary folder: a new, empty one each time (never one
// another run or test already uses), removed with everything in it when the object goes.
#include <filesystem>
#include <string>

namespace testsupport {

class TempDataFolder {
public:
    // Scratch: only the folder. AppData: also made the app's persistent data folder (settings, analytics
    // records, video cache) at once, before an engine that logs there is made.
    enum Role { Scratch, AppData };

    // `tag` goes into the folder's name, to tell leftovers apart.
    explicit TempDataFolder(const std::string& tag = "test", Role role = Scratch);
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
    std::string string() const { return path_.string(); }

    // Makes this folder the app's persistent data folder.
    void SetAsAppDataFolder() const;

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
