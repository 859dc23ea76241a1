#include "engine/storage/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/AppInfo.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty root means none was set, so setting "" brings back the fallbacks in Root().
struct RootState {
    std::mutex mutex;
    std::string root;
};

RootState& R() {
    static RootState s;
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An asset path split into its folder names; none when it would leave the resources folder.
std::optional<std::vector<std::string>> Components(const std::string& path) {
    if (!path.empty() && path.front() == '/') return std::nullopt;
    std::vector<std::string> out;
    std::string::size_type start = 0;
    // The <= allows a last pass at the end of the string, where substr yields an empty part that
    // is dropped: "a//b/" gives a, b.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") out.push_back(std::move(part));
        start = end + 1;
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return out;
}

bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Hidden files (.gitkeep, editor leftovers) are not assets.
bool IsAssetFile(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec) && entry.path().filename().string().front() != '.';
}

}  // namespace

void Resources::SetRoot(const std::string& folder) {
    auto& s = R();
    std::lock_guard lock(s.mutex);
    s.root = folder;
}

std::string Resources::Root() {
    {
        // The lock covers only this block; the environment and disk are queried without it.
        auto& s = R();
        std::lock_guard lock(s.mutex);
        if (!s.root.empty()) return s.root;
    }
    const AppInfo info = AppInfo::Current();
    if (!info.resourcesVariable.empty()) {
        // A variable set to an empty string counts as unset.
        if (const char* env = std::getenv(info.resourcesVariable.c_str()); env && *env) return env;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::string& besideName =
            info.installedResources.empty() ? info.resourcesFolder : info.installedResources;
        // Folds ".." in the configured name without touching the disk: /opt/app/bin with ../share
        // becomes /opt/app/share.
        fs::path beside = (exe.parent_path() / besideName).lexically_normal();
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    fs::path cwd = fs::current_path(ec);
    // This last fallback is returned without checking that it exists.
    return ((ec ? fs::path(".") : cwd) / info.resourcesFolder).string();
}

std::optional<std::string> Resources::Find(const std::string& path) {
    auto parts = Components(path);
    if (!parts || parts->empty()) return std::nullopt;
    const std::string& name = parts->back();
    fs::path folder = fs::path(Root()) / Join(*parts, parts->size() - 1);

    for (const char* ext : {".json", ".txt"}) {
        // The extension is appended, not replaced, so "v1.2" tries "v1.2.json".
        fs::path candidate = folder / (name + ext);
        if (IsRegularFile(candidate)) return candidate.string();
    }
    // Any other extension, or the name given in full; the same file every time.
    std::vector<std::string> matches;
    std::error_code ec;
    // A missing folder sets ec instead of throwing, and the loop never starts.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsAssetFile(*it)) continue;
        fs::path file = it->path().filename();
        // stem() drops only the last extension: "a.b.png" answers to "a.b", not "a".
        if (file.stem() == name || file == name) matches.push_back(file.string());
    }
    if (matches.empty()) return std::nullopt;
    std::sort(matches.begin(), matches.end(), NaturalLess);
    return (folder / matches.front()).string();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    std::string error;
    auto text = FileReader::Read(*file, FileReader::MaxTextResourceBytes, &error);
    if (!text) Log::Warning("Resource " + path + " not read: " + error);
    return text;
}

std::vector<std::string> Resources::LoadAllPaths(const std::string& folder) {
    // Unlike in Find, an empty path is valid here and lists the root itself.
    auto parts = Components(folder);
    if (!parts) return {};
    const std::string prefix = Join(*parts, parts->size());
    fs::path dir = fs::path(Root()) / prefix;

    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsAssetFile(*it)) names.push_back(it->path().filename().stem().string());
    }
    // unique drops only neighbours, so the sort must come first.
    std::sort(names.begin(), names.end(), NaturalLess);
    // "3.json" and "3.png" are one asset.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (auto& n : names) n = prefix.empty() ? n : prefix + "/" + n;
    return names;
}

bool Resources::NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            // Compare the runs by value without converting: long runs cannot overflow.
            size_t i0 = i, j0 = j;
            while (i < a.size() && IsDigit(a[i])) ++i;
            while (j < b.size() && IsDigit(b[j])) ++j;
            // Without leading zeros the longer run is the larger number: "007" shrinks to "7" and
            // sorts before "12".
            size_t ia = i0, jb = j0;
            while (ia < i && a[ia] == '0') ++ia;
            while (jb < j && b[jb] == '0') ++jb;
            size_t lenA = i - ia, lenB = j - jb;
            if (lenA != lenB) return lenA < lenB;
            int c = a.compare(ia, lenA, b, jb, lenB);
            if (c != 0) return c < 0;
            continue;
        }
        // Unsigned, so that non-ASCII bytes sort after ASCII whether or not char is signed.
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (ca != cb) return ca < cb;
        ++i;
        ++j;
    }
    bool aDone = i >= a.size(), bDone = j >= b.size();
    // A name that runs out first sorts first: "Map" before "Map2".
    if (aDone != bDone) return aDone;
    // Equal by value ("01" and "1"): plain order keeps the order total.
    return a < b;
}

}  // namespace engine
