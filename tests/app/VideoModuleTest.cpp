// The FFmpeg libraries are paid for only by a run that plays a video: the game played to its win screen
// with no video to show leaves the decoder module unopened.
#include <gtest/gtest.h>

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

TEST_P(VideoModule, StaysUnloadedWhenNoVideoIsShown) {
    engine::Log::SetEchoToStderr(false);
    sdk::remoteconfig::RemoteConfig::Instance().Reset();
    apptest::AppRunFolder folder{"videomodule"};
    std::ofstream(folder / "remote.json") << "{}";
    std::vector<std::string> args = {"--headless", "--autoplay", "1", "--remote-config",
                                     (folder / "remote.json").string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    testing::internal::CaptureStdout();
    EXPECT_EQ(folder.Run(args), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // The run did reach the win screen and beyond.
    EXPECT_NE(out.find("autoplay: level 1 won"), std::string::npos) << out;
    EXPECT_FALSE(engine::VideoDecoder::ModuleLoaded());
    EXPECT_FALSE(MappedInThisProcess("libengine_video_ffmpeg"));
    EXPECT_FALSE(MappedInThisProcess("libavcodec"));
    EXPECT_FALSE(MappedInThisProcess("libavformat"));
    sdk::remoteconfig::RemoteConfig::Instance().Reset();
    sdk::remoteconfig::RemoteConfig::Instance().SetSource("");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, VideoModule,
    testing::Values(NoVideoCase{"NoPromotionService", {}},
                    // Nothing listens there: offline with an empty cache, the button shows no clip.
                    NoVideoCase{"UnreachableService", {"--promo-url", "http://127.0.0.1:1/api"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
