#pragma once
// A run of the publisher layer against the local promotion service: the service on a free port with a
// folder of short test videos made by ffmpeg, and the game pointed at it. Network answers come in real
// time, so waits step frames with a short real sleep between them.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "sdk/packages/PackageManager.h"
#include "servers/promoserver/PromoServer.h"
#include "tests/zest/ZestTestRun.h"
#include "zest/crosspromo/CrossPromoInfo.h"
#include "zest/crosspromo/CrossPromoSettings.h"
#include "zest/crosspromo/LoomRestClient.h"
#include "zest/crosspromo/ZestCrossPromo.h"
#include "zest/crosspromo/utils/CacheManager.h"

namespace zest_test {

// The access token of the shipped settings asset.
inline const std::string kToken = "0000000000000000000000000000000000000000";

// Makes a short video of one colour; name ends in .mp4 (H.264) or .webm (VP9).
inline void MakeVideo(const std::filesystem::path& file, const std::string& colour, double seconds = 0.3,
                      int side = 64) {
    const bool webm = file.extension() == ".webm";
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -f lavfi -i color=c=" + colour + ":s=" + std::to_string(side) +
        "x" + std::to_string(side) + ":d=" + std::to_string(seconds) + ":r=30 " +
        (webm ? "-c:v libvpx-vp9" : "-c:v libx264 -pix_fmt yuv420p") + " -y '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed: " + command);
}

class PromoWorld : public ZestTestRun {
protected:
    PromoWorld() {
        sdk::packages::PackageManager::SetInstalledPackages({});
        engine::Application::SetDevelopmentBuild(false);
        videos = dataFolder.parent_path() / "videos";
        std::filesystem::create_directories(videos);
    }
    ~PromoWorld() override {
        Zest::CrossPromo::CrossPromoSettings::SetBaseUrlOverride("");
        Zest::CrossPromo::CrossPromoSettings::SetAdjustment({});
        sdk::packages::PackageManager::Reset();
    }

    // Serves these videos (names in the folder, listed in name order) and points the game at the service.
    void Serve(const std::vector<std::string>& names, int first = 3, int buffer = 1,
               std::string listing = "") {
        const char* colours[] = {"red", "green", "blue", "yellow", "white", "black"};
        int i = 0;
        for (const auto& name : names) MakeVideo(videos / name, colours[i++ % 6]);
        promoserver::PromoServerOptions options;
        options.videosFolder = videos.string();
        options.firstTimeVideosInCache = first;
        options.bufferVideos = buffer;
        options.token = kToken;
        options.listing = std::move(listing);
        server = std::make_unique<promoserver::PromoServer>(options);
        ASSERT_TRUE(server->Start());
        Zest::CrossPromo::CrossPromoSettings::SetBaseUrlOverride(server->ApiUrl());
    }
    // Nothing listens there: every request is refused.
    void ServeNothing() {
        Zest::CrossPromo::CrossPromoSettings::SetBaseUrlOverride("http://127.0.0.1:1/api");
    }

    Zest::CrossPromo::CrossPromoInfo& Info() { return *Zest::CrossPromo::ZestCrossPromo::Info(); }
    Zest::CrossPromo::LoomRestClient& Client() { return *Zest::CrossPromo::ZestCrossPromo::RestClient(); }

    // Frames, each after a millisecond of real time, until the condition holds (at most ~10 s).
    bool Await(const std::function<bool()>& condition, int maxFrames = 10000) {
        return world.RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return condition();
            },
            maxFrames);
    }
    // Init and the first pass to its end.
    void InitAndFinishFirstPass() {
        Zest::CrossPromo::ZestCrossPromo::Init();
        ASSERT_TRUE(Await([&] { return !Client().IsRetrieveInfo(); }));
    }
    static bool Cached(const std::string& filePath) {
        return Zest::CrossPromo::Utils::CacheManager::IsFileExist(filePath);
    }
    // Every file under the data folder, relative to it.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dataFolder))
            if (e.is_regular_file())
                files.push_back(e.path().lexically_relative(dataFolder).generic_string());
        return files;
    }

    std::filesystem::path videos;
    std::unique_ptr<promoserver::PromoServer> server;
};

}  // namespace zest_test
