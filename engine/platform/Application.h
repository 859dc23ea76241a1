#pragma once
// What the program knows of itself and its device.
#include <string>
#include <vector>

#include "engine/core/AppInfo.h"

namespace engine {

class Application {
public:
    // The program hands its names to the engine once, before start-up; until then the engine uses
    // neutral defaults (see AppInfo).
    static void SetInfo(const AppInfo& info);
    static AppInfo info() { return AppInfo::Current(); }

    static std::string identifier();  // empty unless the program gives one
    static std::string version();
    static std::string companyName();
    static std::string productName();
    // The build the program behaves as (AppInfo).
    static RuntimePlatform platform() { return AppInfo::Current().platform; }
    // Off; a setting turns it on for tests of editor-only behaviour.
    static bool isEditor();
    static void SetEditor(bool on);
    // A development build: off by default, on only when the program is told so explicitly.
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool on);

    // $XDG_DATA_HOME (else ~/.local/share) + "/<company>/<product>", unless overridden.
    // The folder is created when first asked for.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::string& folder);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Reachability: false when no network interface but loopback is up, or when forced offline; true when
    // forced online (so a test takes the online path on any machine). Forced offline wins.
    static bool IsNetworkReachable();
    static void SetForcedOffline(bool offline);
    // Forced offline (--offline): no request is sent and no name looked up, by any client.
    static bool isForcedOffline();
    static void SetForcedOnline(bool online);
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
