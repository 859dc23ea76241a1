#include "zest/ZestABTest.h"

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "sdk/remoteconfig/RemoteConfig.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace Zest {

using sdk::remoteconfig::DependencyStatus;
using sdk::remoteconfig::FetchResult;
using sdk::remoteconfig::RemoteConfig;

namespace {

// One app run's state; it lives as long as the engine that runs the app. The flag is shared with the
// fetch's report, which holds it for as long as the fetch waits.
struct ABTestState : engine::Service {
    std::shared_ptr<std::atomic<bool>> isInitialized = std::make_shared<std::atomic<bool>>(false);
};

ABTestState& State() {
    return engine::Engine::Current().GetService<ABTestState>();
}

// Catches everything, so a lookup or a conversion that throws for any reason gives the caller the
// fallback, and the numeric getters let no exception from it out.
std::int64_t LongOr(const char* key, std::int64_t fallback) {
    try {
        return RemoteConfig::Instance().GetValue(key).LongValue();
    } catch (...) {
        return fallback;
    }
}

void OnFirebaseRemoteConfigFetched(const FetchResult& task, const std::shared_ptr<std::atomic<bool>>& flag) {
    if (!task.IsCompleted()) return;
    ZestLog::Log(ZestABTest::TAG, "Firebase fetch async finished");
    flag->store(true);
    RemoteConfig::Instance().Activate();
}

}  // namespace

std::int64_t ZestABTest::Difficulty() {
    return LongOr("Difficulty", DefaultDifficulty);
}

std::int64_t ZestABTest::LevelsPlayedToShowUnlock() {
    return LongOr("LevelsPlayedToShowUnlock", DefaultLevelsPlayedToShowUnlock);
}

std::int64_t ZestABTest::LevelsPlayedToShowOffer() {
    return LongOr("LevelsPlayedToShowOffer", DefaultLevelsPlayedToShowOffer);
}

std::int64_t ZestABTest::InterstitialAfterLevel() {
    return LongOr("InterstitialAfterLevel", DefaultInterstitialAfterLevel);
}

std::string ZestABTest::InterstitialAdsDisplayConditions() {
    try {
        return RemoteConfig::Instance().GetValue("InterstitialAdsDisplayConditions").StringValue();
    } catch (...) {
        return DefaultInterstitialAdsDisplayConditions;
    }
}

void ZestABTest::InitABTest() {
    ZestLog::Log(TAG, "Initializing A/B test default values");
    // Taken here and copied into both callbacks, so neither has to call State(), which needs a
    // current engine.
    auto flag = State().isInitialized;
    RemoteConfig::Instance().CheckAndFixDependenciesAsync([flag](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            ZestLog::LogE(TAG, std::string("Could not resolve all Firebase dependencies: ") +
                                   sdk::remoteconfig::DependencyStatusName(status));
            // Nothing is registered or fetched on this path and the flag stays false, so polling
            // IsInitialized cannot tell this failure from a fetch still running.
            return;
        }
        auto& config = RemoteConfig::Instance();
        // Done before the fetch, so that the defaults are in place while the answer is under way.
        config.SetDefaults({
            {"Difficulty", DefaultDifficulty},
            {"LevelsPlayedToShowUnlock", DefaultLevelsPlayedToShowUnlock},
            {"LevelsPlayedToShowOffer", DefaultLevelsPlayedToShowOffer},
            {"InterstitialAfterLevel", DefaultInterstitialAfterLevel},
            {"InterstitialAdsDisplayConditions", std::string(DefaultInterstitialAdsDisplayConditions)},
        });
        // Zero expiration: always ask the server.
        config.FetchAsync(std::chrono::seconds(0),
                          [flag](const FetchResult& task) { OnFirebaseRemoteConfigFetched(task, flag); });
    });
}

bool ZestABTest::IsInitialized() {
    return State().isInitialized->load();
}

}  // namespace Zest
