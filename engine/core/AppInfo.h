#pragma once
// What the program tells the engine about itself, once before start-up (as SDL programs set their
// metadata): the engine knows no product of its own. Fields left empty keep the neutral defaults.
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, LinuxEditor };

struct AppInfo {
    std::string name;        // product name: window title, data folder, user agent
    std::string company;     // data folder (none: the product's folder sits in the data home itself)
    std::string identifier;  // package identifier ("org.example.game")
    std::string version;     // version text
    // The environment variable that may name the resources folder; none is read when empty.
    std::string resourcesVariable;
    // The folder of resources looked for in the working directory, and beside the executable when no
    // installed folder is named.
    std::string resourcesFolder;
    // Where an installed program's resources are, relative to the executable's folder
    // ("../share/game"); looked for after the variable.
    std::string installedResources;
    // Where an installed program's loadable modules (the video decoder) are, relative to the
    // executable's folder ("../lib/game"); looked for after the executable's own folder.
    std::string installedModules;
    // The platform the program reports: the build it behaves as. Android unless told otherwise, as
    // the engine stands in for a phone.
    RuntimePlatform platform = RuntimePlatform::Android;

    static constexpr const char* DefaultName = "Game";
    static constexpr const char* DefaultVersion = "0.0.0";
    static constexpr const char* DefaultResourcesFolder = "resources";

    // The info in use, the defaults filled in where the program gave nothing.
    static AppInfo Current();
    // Replaces the whole info; an empty one puts the defaults back.
    static void Set(const AppInfo& info);
};

}  // namespace engine
