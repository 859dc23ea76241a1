#include "app/AppOptions.h"

#include "app/ProductInfo.h"
#include "app/ads/AdsOption.h"
#include "daily/DailyDate.h"

#include <dirent.h>
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/storage/Resources.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    const engine::AppInfo product = ProductInfo();
    CLI::App cli{product.name + ": sort the balls so that every tube holds one colour.", "ballsort"};
    cli.set_version_flag("--version", product.name + " " + product.version,
                         "Print the program's name and version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window: simulated clock, offscreen rendering");
    cli.add_option("--frames", o.frames, "Headless: number of frames to run (1/60 s each)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshots, "Save a PNG screenshot to this path (repeatable)");
    cli.add_option("--screenshot-at", o.screenshotFrames, "Frame of the matching --screenshot (repeatable)")
        ->check(CLI::PositiveNumber);
    std::string size;
    cli.add_option("--size", size, "Window or offscreen size in points, WxH (default 540x1170)");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (settings, logs, downloads)");
    cli.add_option("--resources", o.resourcesDir,
                   "Resources folder (default: $" + product.resourcesVariable + ", else " +
                       product.installedResources + " beside the program, else ./" + product.resourcesFolder +
                       ")");
    unsigned long long seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_flag("--offline", o.offline, "Behave as if the network were unreachable");
    cli.add_flag("--online", o.online, "Behave as if the network were reachable, whatever the machine's is");
    cli.add_flag("--editor", o.editor, "Report the editor flag (editor-only behaviour)");
    cli.add_flag("--development-build", o.developmentBuild,
                 "Behave as a development build (every promoted game counts as not installed)");
    cli.add_option("--promo-url", o.promoUrl,
                   "Base address of the promotion service (https, or http on 127.0.0.1), e.g. the local "
                   "promoserver's");
    cli.add_flag("--prototype", o.prototype,
                 "Start the publisher layer in prototype mode (no ads, no attribution)");
    cli.add_flag("--diagnostics", o.diagnostics,
                 "Start the publisher layer without the game and open its developer screens");
    cli.add_option("--remote-config", o.remoteConfig,
                   "Source of the remote A/B values: a JSON file or an http(s) address");
    cli.add_option("--ads", o.ads, AdsOptionHelp);
    cli.add_option("--autoplay", o.autoplay,
                   "Play this many levels by dragging balls as a player would, then exit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option(
           "--autoplay-linger", o.autoplayLinger,
           "Autoplay: stay this many seconds on each win screen before going on (to watch or measure it)")
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_flag(
        "--daily", o.daily,
        "Open today's daily board as the game starts (with --autoplay, it is the first board played)");
    std::string date;
    auto* dateOpt = cli.add_option(
        "--date", date, "Run on this UTC date, YYYY-MM-DD, from 00:00 (the clock runs on from there)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*seedOpt) o.seed = seed;
    if (*dateOpt) {
        o.date = Zest::DailyDate::Parse(date);
        if (!o.date) {
            std::fprintf(stderr, "--date: expected a date YYYY-MM-DD from 1970-01-01 on, got \"%s\"\n",
                         date.c_str());
            return 2;
        }
    }
    if (!o.ads.empty()) {
        try {
            ApplyAdsOption(o.ads);
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "--ads: %s\n", e.what());
            return 2;
        }
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 ||
            h < 64 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--size: expected WxH with each side from 64 to 8192, got \"%s\"\n",
                         size.c_str());
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    if (!o.screenshotFrames.empty() && o.screenshotFrames.size() != o.screenshots.size()) {
        std::fprintf(stderr, "--screenshot-at: give one frame per --screenshot\n");
        return 2;
    }
    return std::nullopt;
}

std::optional<std::string> FindResources(const AppOptions& options) {
    namespace fs = std::filesystem;
    const engine::AppInfo product = ProductInfo();
    // Must come before Root(), whose search goes by the product's variable and folder names.
    // RunUntilStopped sets the same values again.
    engine::Application::SetInfo(product);
    if (!options.resourcesDir.empty()) engine::Resources::SetRoot(options.resourcesDir);
    const std::string root = engine::Resources::Root();
    const std::string hint = " (give --resources DIR or set " + product.resourcesVariable + ")";

    std::error_code ec;
    // With the error_code form a path that cannot be examined counts as no directory instead of
    // throwing.
    if (!fs::is_directory(root, ec)) return "ballsort: no resources folder at \"" + root + "\"" + hint;
    // Opening it tells a folder we may not read from a missing one, with the system's reason.
    if (DIR* dir = opendir(root.c_str())) {
        // Only whether it opens matters; the entries are not read.
        closedir(dir);
    } else {
        return "ballsort: cannot read the resources folder \"" + root + "\": " + std::strerror(errno);
    }
    // Without the settings asset the game cannot start: a folder without it is the wrong one, not an
    // empty game.
    if (!engine::Resources::LoadText("ZestSettings"))
        return "ballsort: \"" + root +
               "\" is not the game's resources folder (no readable ZestSettings.json)" + hint;
    return std::nullopt;
}

}  // namespace app
