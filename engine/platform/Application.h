#pragma once
// What the program knows of itself and its device.
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, LinuxEditor };

class Application {
public:
    static std::string identifier();   // "com.zestgames.ballsort"
    static std::string version();      // "1.0.0"
    static std::string companyName();  // "Zest Games"
    static std::string productName();  // "Ball Sort"
    // The program behaves as the game's Android build.
    static RuntimePlatform platform() { return RuntimePlatform::Android; }
    // Off; a setting turns it on for tests of editor-only behaviour.
    static bool isEditor();
    static void SetEditor(bool on);

    // $XDG_DATA_HOME (else ~/.local/share) + "/Zest Games/Ball Sort", unless overridden.
    // The folder is created when first asked for.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::string& folder);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Reachability: false when no network interface but loopback is up, or when forced offline.
    static bool IsNetworkReachable();
    static void SetForcedOffline(bool offline);
};

class SystemInfo {
public:
    // Stable per machine (and per data folder when the machine has no id): 32 hex digits
    // grouped 8-4-4-4-12 with "-".
    static std::string deviceUniqueIdentifier();
    // Where the machine id is read from, first readable wins ("/etc/machine-id", then dbus's copy).
    // Setting them forgets the cached identifier; tests use it to stand in for a machine without one.
    static void SetMachineIdFiles(const std::vector<std::string>& files);
};

}  // namespace engine
