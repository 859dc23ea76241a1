// The promotion video: what one 30-fps 256 x 256 clip costs the main thread per frame (the player's
// per-frame work: taking the due frame and uploading it), the decoder's CPU per second of video, and a
// whole first download pass of 5 videos from the local promotion service.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "servers/promoserver/PromoServer.h"
#include "zest/crosspromo/CrossPromoSettings.h"
#include "zest/crosspromo/LoomRestClient.h"
#include "zest/crosspromo/ZestCrossPromo.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        auto f = fs::temp_directory_path() / ("benchvideo-" + std::to_string(::getpid()));
        fs::create_directories(f / "videos");
        for (int i = 0; i < 5; ++i) {
            const std::string cmd =
                "ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=s=256x256:d=" +
                std::string(i == 0 ? "10" : "3") + ":r=30 -c:v libx264 -pix_fmt yuv420p '" +
                (f / "videos" / ("clip" + std::to_string(i) + ".mp4")).string() + "'";
            if (std::system(cmd.c_str()) != 0) std::abort();
        }
        return f;
    }();
    return folder;
}

std::string Clip() {
    return (Folder() / "videos" / "clip0.mp4").string();
}

// Main-thread microseconds per frame while the clip plays (engine frames at 60 a second).
void BM_VideoMainThreadPerFrame(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine;
    std::string error;
    engine.GetService<engine::Renderer>().Init(engine::RenderSettings{540, 1170, true}, &error);
    auto* player = engine::GameObject::Create("video")->AddComponent<engine::VideoPlayer>();
    player->url = Clip();
    double busy = 0;
    long frames = 0;
    for (auto _ : state) {
        if (!player->isPlaying() && !player->isPrepared()) {
            player->Prepare();
            while (!player->isPrepared()) {
                player->Update();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        busy += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    state.counters["main_us_per_frame"] = busy / double(frames);
}
BENCHMARK(BM_VideoMainThreadPerFrame)->Iterations(300)->UseRealTime();

// Decoder CPU seconds per second of video, the 10 s clip decoded as fast as it goes.
void BM_VideoDecodeCpuPerSecond(benchmark::State& state) {
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        std::string openError;
        auto decoder = engine::VideoDecoder::Open(Clip(), 2048, &openError);
        if (!decoder) std::abort();
        while (!decoder->Finished() && decoder->status() != engine::VideoDecoder::Status::Failed)
            if (!decoder->TakeDue(1e9)) std::this_thread::sleep_for(std::chrono::microseconds(100));
        const double cpu = double(std::clock() - start) / CLOCKS_PER_SEC;
        state.counters["cpu_ms_per_video_second"] = cpu * 1000 / 10;
    }
}
BENCHMARK(BM_VideoDecodeCpuPerSecond)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole first pass: the listing and 5 downloads from the local service into a fresh cache.
void BM_FirstPassOfFiveVideos(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    promoserver::PromoServerOptions options;
    options.videosFolder = (Folder() / "videos").string();
    options.firstTimeVideosInCache = 5;
    promoserver::PromoServer server(options);
    if (!server.Start()) std::abort();
    Zest::CrossPromo::CrossPromoSettings::SetBaseUrlOverride(server.ApiUrl());
    int run = 0;
    for (auto _ : state) {
        const fs::path data = Folder() / ("data" + std::to_string(run++));
        engine::Application::SetPersistentDataPath(data.string());
        engine::SettingsStore::Open((data / "settings.db").string());
        engine::Engine engine;
        Zest::CrossPromo::ZestCrossPromo::Init();
        while (Zest::CrossPromo::ZestCrossPromo::RestClient()->IsRetrieveInfo()) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        engine::SettingsStore::Close();
    }
    Zest::CrossPromo::CrossPromoSettings::SetBaseUrlOverride("");
    fs::remove_all(Folder());
}
BENCHMARK(BM_FirstPassOfFiveVideos)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// A clip whose picture is far over the player's size (16000 x 16000, made by hand: encoding it takes a
// minute and half a gigabyte): the time until it is refused, and the peak memory of the process (run
// this benchmark alone for that figure). BALLSORT_HUGE_VIDEO names the file.
void BM_HugeVideoRefused(benchmark::State& state) {
    const char* file = std::getenv("BALLSORT_HUGE_VIDEO");
    if (!file) {
        state.SkipWithError("BALLSORT_HUGE_VIDEO is not set");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string openError;
        auto decoder = engine::VideoDecoder::Open(file, 2048, &openError);
        if (!decoder) std::abort();
        while (decoder->status() == engine::VideoDecoder::Status::Opening)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        state.counters["refused"] = decoder->status() == engine::VideoDecoder::Status::Failed;
        state.counters["ms_to_refusal"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_HugeVideoRefused)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
