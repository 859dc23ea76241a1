#include "engine/core/FileLinks.h"

#include <ctime>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::string FileLinks::AsideName(const std::string& path, const char* tag) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + tag + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool FileLinks::IsLink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool FileLinks::SetLinkAside(const std::string& path, std::string& aside, std::string& error) {
    aside.clear();
    // A folder given with a trailing "/" is the folder itself, not what it holds.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (!IsLink(name)) return true;
    const std::string target = AsideName(name, ".link-");
    std::error_code ec;
    fs::rename(name, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    aside = target;
    return true;
}

}  // namespace engine
