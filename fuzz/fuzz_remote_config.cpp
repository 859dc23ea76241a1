// The remote-configuration source (a JSON object from a file, as from a server), fetched and activated
// through the service, then read as the game reads its A/B values.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "FuzzFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "zest/ZestABTest.h"
#include "zest/ZestKit.h"

using sdk::remoteconfig::RemoteConfig;

namespace {
std::string& SourcePath() {
    static std::string path;
    return path;
}
engine::Engine& Engine() {
    static engine::Engine engine;
    return engine;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    const std::string folder = fuzz::ScratchFolder("remote");
    engine::SettingsStore::Open(folder + "/settings.db");
    // The service sets itself up and fetches on frames of a running engine.
    engine::Engine& engine = Engine();
    auto& config = RemoteConfig::Instance();
    std::optional<sdk::remoteconfig::DependencyStatus> status;
    config.CheckAndFixDependenciesAsync([&](sdk::remoteconfig::DependencyStatus s) { status = s; });
    if (!engine.RunUntil([&] { return status.has_value(); }, 10) || !config.isSetUp()) std::abort();
    config.SetDefaults({{"Difficulty", std::int64_t{Zest::ZestABTest::DefaultDifficulty}},
                        {"InterstitialAdsDisplayConditions",
                         std::string(Zest::ZestABTest::DefaultInterstitialAdsDisplayConditions)}});
    config.SetFetchLatency(0);
    SourcePath() = folder + "/RemoteConfig.json";
    config.SetSource(SourcePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    {
        std::ofstream out(SourcePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
        if (!out) std::abort();
    }
    auto& config = RemoteConfig::Instance();
    auto done = std::make_shared<std::atomic<bool>>(false);
    config.FetchAsync(std::chrono::seconds(0),
                      [done](const sdk::remoteconfig::FetchResult&) { *done = true; });
    if (!Engine().RunUntil([&] { return bool(*done); }, 10)) std::abort();
    config.Activate();
    (void)Zest::ZestABTest::Difficulty();
    (void)Zest::ZestABTest::LevelsPlayedToShowUnlock();
    (void)Zest::ZestABTest::LevelsPlayedToShowOffer();
    (void)Zest::ZestABTest::InterstitialAfterLevel();
    Zest::ZestKit::SetInterstitialAdsDisplayConditions(Zest::ZestABTest::InterstitialAdsDisplayConditions());
    return 0;
}
