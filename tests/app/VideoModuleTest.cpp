// The FFmpeg libraries are paid for only by a run that plays a video: the game played to its win screen
// with no video to show leaves the decoder module unopened.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "AppRun.h"
#include "engine/core/Log.h"
#include "engine/video/VideoDecoder.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace {

bool MappedInThisProcess(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

struct NoVideoCase {
    const char* name;
    std::vector<std::string> args;
};

class VideoModule : public testing::TestWithParam<NoVideoCase> {};

// Runs the game to its first win without a video; what is wrong is written to standard error, the exit
// code tells whether anything is.
[[noreturn]] void RunWithoutVideoAndExit(const std::vector<std::string>& extraArgs) {
    engine::Log::SetEchoToStderr(false);
    sdk::remoteconfig::RemoteConfig::Instance().Reset();
    apptest::AppRunFolder folder{"videomodule"};
    std::ofstream(folder / "remote.json") << "{}";
    std::vector<std::string> args = {"--headless", "--autoplay", "1", "--remote-config",
                                     (folder / "remote.json").string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    testing::internal::CaptureStdout();
    const int code = folder.Run(args);
    const std::string out = testing::internal::GetCapturedStdout();
    std::string wrong;
    if (code != 0) wrong += "exit code " + std::to_string(code) + "; ";
    // The run did reach the win screen and beyond.
    if (out.find("autoplay: level 1 won") == std::string::npos) wrong += "no win in: " + out + "; ";
    if (engine::VideoDecoder::ModuleLoaded()) wrong += "module loaded; ";
    for (const char* library : {"libengine_video_ffmpeg", "libavcodec", "libavformat"})
        if (MappedInThisProcess(library)) wrong += std::string(library) + " mapped; ";
    std::fprintf(stderr, "%s\n", wrong.c_str());
    std::_Exit(wrong.empty() ? 0 : 1);
}

// The module, once opened, stays for the process: the run is made in a fresh process of this program
// (gtest's threadsafe death-test style starts the case again in a new one), whatever ran here before.
TEST_P(VideoModule, StaysUnloadedWhenNoVideoIsShown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithoutVideoAndExit(GetParam().args), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, VideoModule,
    testing::Values(NoVideoCase{"NoPromotionService", {}},
                    // Nothing listens there: offline with an empty cache, the button shows no clip.
                    NoVideoCase{"UnreachableService", {"--promo-url", "http://127.0.0.1:1/api"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
