#include "engine/platform/Application.h"

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct AppState {
    // Guards the two strings below; the atomics are read and written without it.
    std::mutex mutex;
    std::string dataPathOverride;
    std::string createdDataPath;  // created already; not created again on every ask
    std::atomic<bool> editor{false};
    std::atomic<bool> developmentBuild{false};
    std::atomic<bool> forcedOffline{false};
    std::atomic<bool> forcedOnline{false};
    std::atomic<int> targetFrameRate{60};
};

AppState& App() {
    // Built on first use, which C++ makes thread-safe, so it also works when called during static
    // initialisation.
    static AppState s;
    return s;
}

struct DeviceIdState {
    std::mutex mutex;
    std::vector<std::string> machineIdFiles{"/etc/machine-id", "/var/lib/dbus/machine-id"};
    std::string cached;
    // The data folder the cached id was kept in; empty when it came from the machine id.
    std::string cachedFolder;
    // Cleared to force a new derivation; the old strings may stay in place because they are read
    // only when this is set.
    bool haveCached = false;
};

DeviceIdState& DeviceId() {
    static DeviceIdState s;
    return s;
}

// Tries HOME, then the user database, then the current directory, so the result is never empty.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

std::string DefaultDataPath() {
    // XDG: an empty or relative XDG_DATA_HOME is to be ignored.
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        base = HomeFolder() + "/.local/share";
    }
    const AppInfo info = AppInfo::Current();
    // An empty company drops its level. With HOME=/home/u, company Studio and name Game, the path
    // is /home/u/.local/share/Studio/Game.
    if (!info.company.empty()) base += "/" + info.company;
    return base + "/" + info.name;
}

std::string Trimmed(std::string s) {
    // Takes unsigned char because isspace is undefined for negative values, which plain char can
    // hold for bytes above 127.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::optional<std::string> ReadFirstLine(const std::string& path) {
    auto text = FileReader::Read(path, FileReader::MaxSmallFileBytes);
    if (!text) return std::nullopt;
    return Trimmed(text->substr(0, text->find('\n')));
}

// A machine id is 32 hex digits; anything else ("uninitialized", empty) does not count.
std::optional<std::string> ReadMachineId(const std::vector<std::string>& files) {
    for (const auto& file : files) {
        auto line = ReadFirstLine(file);
        if (!line || line->size() != 32) continue;
        bool hex = true;
        for (char& c : *line) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) hex = false;
            // Lower case makes the later hash independent of how the file spells its digits.
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        if (hex) return line;
    }
    return std::nullopt;
}

// Reads exactly 16 bytes. Dashes before bytes 4, 6, 8 and 10 land at positions 8, 13, 18 and 23 of
// the 36 characters, which is what IsFormattedId checks.
std::string FormatId(const unsigned char* bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Accepts only what FormatId writes, so upper-case digits fail and a damaged file is not taken for
// an id.
bool IsFormattedId(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-'
                 : !(std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] >= 'a' && s[i] <= 'f')))
            return false;
    }
    return true;
}

// The machine id is not handed out as is: hashing it with our identifier gives an id that other
// programs cannot link to this machine.
std::optional<std::string> IdFromMachineId(const std::string& machineId) {
    std::string input = Application::identifier() + ":" + machineId;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // SHA-256 gives 32 bytes, of which FormatId uses the first 16.
    if (EVP_Digest(input.data(), input.size(), md, &len, EVP_sha256(), nullptr) != 1 || len < 16)
        return std::nullopt;
    return FormatId(md);
}

bool WriteFileSynced(const std::string& path, const std::string& text) {
    // O_EXCL refuses a file that already exists, and mode 0600 keeps the id readable by its owner
    // only.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as failure. The fsync puts the text on disk before the caller gives the
    // file its final name.
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// Without a machine id: a random id made once and kept in the data folder. A new file is linked
// into place so that two processes starting together agree on one id.
std::string IdKeptInFolder(const std::string& folder) {
    const std::string file = folder + "/device-id";
    if (auto kept = ReadFirstLine(file); kept && IsFormattedId(*kept)) return *kept;

    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    std::string id = FormatId(bytes);
    // The process id and part of the new id keep two writers from sharing a temporary file.
    std::string tmp = file + ".tmp-" + std::to_string(::getpid()) + "-" + id.substr(0, 8);
    if (!WriteFileSynced(tmp, id + "\n")) {
        Log::Error("Cannot keep the device id in " + file + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        // The id still serves this run, since the caller caches it, but a later run will make
        // another.
        return id;
    }
    // link fails if the name is taken, where rename would silently overwrite the id another
    // process had just stored.
    if (::link(tmp.c_str(), file.c_str()) != 0) {
        if (auto kept = ReadFirstLine(file); kept && IsFormattedId(*kept)) {
            ::unlink(tmp.c_str());
            return *kept;  // another process was first
        }
        // An unreadable or damaged file: replace it.
        if (::rename(tmp.c_str(), file.c_str()) != 0)
            Log::Error("Cannot keep the device id in " + file + ": " + std::strerror(errno));
    }
    ::unlink(tmp.c_str());
    return id;
}

}  // namespace

void Application::SetInfo(const AppInfo& info) {
    AppInfo::Set(info);
    // The device id is derived with the identifier: one made under another identifier is stale.
    auto& s = DeviceId();
    std::lock_guard lock(s.mutex);
    s.haveCached = false;
}

std::string Application::identifier() {
    return AppInfo::Current().identifier;
}
std::string Application::version() {
    return AppInfo::Current().version;
}
std::string Application::companyName() {
    return AppInfo::Current().company;
}
std::string Application::productName() {
    return AppInfo::Current().name;
}

bool Application::isEditor() {
    return App().editor.load();
}
void Application::SetEditor(bool on) {
    App().editor.store(on);
}
bool Application::isDevelopmentBuild() {
    return App().developmentBuild.load();
}
void Application::SetDevelopmentBuild(bool on) {
    App().developmentBuild.store(on);
}

// Returns the path even if the folder could not be created. Only the last folder tried is
// remembered, so switching from A to B and back tries A again.
std::string Application::persistentDataPath() {
    auto& s = App();
    std::string path;
    std::error_code ec;
    {
        std::lock_guard lock(s.mutex);
        path = s.dataPathOverride.empty() ? DefaultDataPath() : s.dataPathOverride;
        if (path == s.createdDataPath) return path;
        fs::create_directories(path, ec);
        s.createdDataPath = path;  // tried once per folder: a failure is reported once
    }
    // Logged after the lock is released, so the logger runs without this mutex held.
    if (ec) Log::Error("Cannot create the data folder " + path + ": " + ec.message());
    return path;
}

void Application::SetPersistentDataPath(const std::string& folder) {
    auto& s = App();
    std::lock_guard lock(s.mutex);
    // An empty folder restores the default path. The new folder is created at the next
    // persistentDataPath call.
    s.dataPathOverride = folder;
}

int Application::targetFrameRate() {
    return App().targetFrameRate.load();
}
void Application::SetTargetFrameRate(int fps) {
    App().targetFrameRate.store(fps);
}

// Looks at interface flags only and contacts no host, so true does not mean that a server answers.
bool Application::IsNetworkReachable() {
    if (App().forcedOffline.load()) return false;
    if (App().forcedOnline.load()) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // Stops at the first interface that is up, running and not loopback.
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        unsigned flags = a->ifa_flags;
        up = !(flags & IFF_LOOPBACK) && (flags & IFF_UP) && (flags & IFF_RUNNING);
    }
    freeifaddrs(list);
    return up;
}

bool Application::isForcedOffline() {
    return App().forcedOffline.load();
}

void Application::SetForcedOffline(bool offline) {
    App().forcedOffline.store(offline);
}

void Application::SetForcedOnline(bool online) {
    App().forcedOnline.store(online);
}

// Holds the DeviceId mutex throughout, so simultaneous first callers get one id.
// persistentDataPath locks the App mutex inside it; code holding that one must not ask for the
// device id, or the two could deadlock.
std::string SystemInfo::deviceUniqueIdentifier() {
    auto& s = DeviceId();
    std::lock_guard lock(s.mutex);
    // An id from the machine id has no folder and stays valid when the data path changes. One kept
    // in a folder is dropped once the path differs.
    if (s.haveCached && (s.cachedFolder.empty() || s.cachedFolder == Application::persistentDataPath()))
        return s.cached;

    if (auto machineId = ReadMachineId(s.machineIdFiles)) {
        if (auto id = IdFromMachineId(*machineId)) {
            s.cached = *id;
            s.cachedFolder.clear();
            s.haveCached = true;
            return s.cached;
        }
    }
    std::string folder = Application::persistentDataPath();
    s.cached = IdKeptInFolder(folder);
    // Remembered so that a later SetPersistentDataPath is noticed by the check above.
    s.cachedFolder = folder;
    s.haveCached = true;
    return s.cached;
}

void SystemInfo::SetMachineIdFiles(const std::vector<std::string>& files) {
    auto& s = DeviceId();
    std::lock_guard lock(s.mutex);
    s.machineIdFiles = files;
    s.haveCached = false;
}

}  // namespace engine
