#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    int frames = -1;  // headless default: run until the scene asks to quit, at most this many
    std::vector<std::string> screenshots;
    std::vector<int> screenshotFrames;
    int width = 540, height = 1170;
    std::string dataDir;
    std::string resourcesDir;
    std::optional<unsigned long long> seed;
    bool offline = false;
    bool online = false;
    bool editor = false;
    bool developmentBuild = false;
    std::string promoUrl;
    bool prototype = false;
    // The publisher layer's developer screens instead of the game.
    bool diagnostics = false;
    std::string remoteConfig;
    std::string ads;
    int autoplay = 0;           // levels to win by playing, 0 = off
    double autoplayLinger = 0;  // seconds the autoplay stays on each win screen before going on
    // Open today's daily board at the start (the autoplay plays it first).
    bool daily = false;
    // --date: the run's UTC day (days since 1970-01-01), from its 00:00 on.
    std::optional<std::int64_t> date;
};

// Parses the command line; returns the exit code to stop with (0 after --help or --version), or none
// to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

// Hands the product's names to the engine and finds the resources folder: --resources, else the
// product's variable, else the installed folder beside the executable, else ./resources. Returns the
// one-line error when that folder is missing, cannot be read or is not the game's, else none.
std::optional<std::string> FindResources(const AppOptions& options);

}  // namespace app
