#include "app/AppOptions.h"

#include "app/ads/AdsOption.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Ball Sort: sort the balls so that every tube holds one colour.", "ballsort"};
    cli.add_flag("--headless", o.headless, "Run without a window: simulated clock, offscreen rendering");
    cli.add_option("--frames", o.frames, "Headless: number of frames to run (1/60 s each)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshots, "Save a PNG screenshot to this path (repeatable)");
    cli.add_option("--screenshot-at", o.screenshotFrames, "Frame of the matching --screenshot (repeatable)")
        ->check(CLI::PositiveNumber);
    std::string size;
    cli.add_option("--size", size, "Window or offscreen size in points, WxH (default 540x1170)");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (settings, logs, downloads)");
    cli.add_option("--resources", o.resourcesDir, "Resources folder");
    unsigned long long seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_flag("--offline", o.offline, "Behave as if the network were unreachable");
    cli.add_flag("--editor", o.editor, "Report the editor flag (editor-only behaviour)");
    cli.add_flag("--development-build", o.developmentBuild,
                 "Behave as a development build (every promoted game counts as not installed)");
    cli.add_option("--promo-url", o.promoUrl,
                   "Base address of the promotion service (https, or http on 127.0.0.1), e.g. the local "
                   "promoserver's");
    cli.add_flag("--prototype", o.prototype,
                 "Start the publisher layer in prototype mode (no ads, no attribution)");
    cli.add_option("--remote-config", o.remoteConfig,
                   "Source of the remote A/B values: a JSON file or an http(s) address");
    cli.add_option("--ads", o.ads, AdsOptionHelp);
    cli.add_option("--autoplay", o.autoplay,
                   "Play this many levels by dragging balls as a player would, then exit")
        ->check(CLI::NonNegativeNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*seedOpt) o.seed = seed;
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

}  // namespace app
