#pragma once
// The program's command line.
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
    bool editor = false;
    bool developmentBuild = false;
    std::string promoUrl;
    bool prototype = false;
    std::string remoteConfig;
    std::string ads;
    int autoplay = 0;  // levels to win by playing, 0 = off
};

// Parses the command line; returns the exit code to stop with (0 after --help), or none to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace app
