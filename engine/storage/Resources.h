#pragma once
// Read-only assets shipped in resources/, addressed by path without extension ("Maps/Forest/0").
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    // The resources folder: set by the program (--resources), else the environment variable the
    // program names in its AppInfo, else the AppInfo's installed folder beside the executable, else
    // its resources folder in the working directory.
    static void SetRoot(const std::string& folder);
    static std::string Root();

    // The text of the first file at this path with any extension (".json" and ".txt" tried first);
    // none when there is no such file or it cannot be read (a warning says why when the file is there:
    // not a regular file, or larger than FileReader::MaxTextResourceBytes).
    static std::optional<std::string> LoadText(const std::string& path);
    // The full file path of the asset at this path, or none.
    static std::optional<std::string> Find(const std::string& path);
    // The assets directly in a folder, as paths without extension ("Maps/Forest/3"), in natural name
    // order (2 before 10). Empty when the folder does not exist.
    static std::vector<std::string> LoadAllPaths(const std::string& folder);
    // Natural order of two names: digit runs compare by value.
    static bool NaturalLess(const std::string& a, const std::string& b);
};

}  // namespace engine
