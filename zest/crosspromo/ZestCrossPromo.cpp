#include "zest/crosspromo/ZestCrossPromo.h"

#include "engine/core/Engine.h"
#include "zest/ZestLog.h"
#include "zest/crosspromo/AssetModel.h"

#include <utility>

namespace Zest::CrossPromo {

namespace {

// One app run's state; it lives as long as the engine that runs the app.
struct CrossPromoState : engine::Service {
    bool isInit = false;
    std::function<void(const AssetModel&)> onSuccess;
    std::function<void()> onFailure;
    bool showCalledBeforeInit = false;
};

CrossPromoState& State() {
    return engine::Engine::Current().GetService<CrossPromoState>();
}

// The promotion client, its video cache and the square view are not built in yet.
constexpr const char* kNoClient = "The cross promotion client is not built in; no video can be shown.";

}  // namespace

void ZestCrossPromo::Init() {
    auto& s = State();
    if (s.isInit) {
        ZestLog::LogW(TAG, "You already init the cross promotion.");
    } else {
        ZestLog::LogW(TAG, kNoClient);
    }
    s.isInit = true;
    // Kept after use: a repeated Init after an early Show shows again.
    if (s.showCalledBeforeInit) Show(s.onSuccess, s.onFailure);
}

void ZestCrossPromo::Show(std::function<void(const AssetModel&)> onSuccess, std::function<void()> onFailure) {
    auto& s = State();
    if (!s.isInit) s.showCalledBeforeInit = true;
    // The latest caller replaces the earlier one.
    s.onSuccess = std::move(onSuccess);
    s.onFailure = std::move(onFailure);
    if (!s.isInit) {
        // A copy: the callback may ask again and replace the stored one while it runs.
        auto failure = s.onFailure;
        if (failure) failure();
        return;
    }
    InvokeOnErrorReceivedCallback_Internal(kNoClient);
}

void ZestCrossPromo::Hide() {
    auto& s = State();
    if (!s.isInit) {
        s.showCalledBeforeInit = false;
        return;
    }
    // Without the view nothing can be on screen.
}

bool ZestCrossPromo::IsInitialized() {
    return State().isInit;
}

void ZestCrossPromo::InvokeOnErrorReceivedCallback_Internal(const char* message) {
    auto failure = State().onFailure;
    if (failure) failure();
    ZestLog::LogW(TAG, message);
}

}  // namespace Zest::CrossPromo
