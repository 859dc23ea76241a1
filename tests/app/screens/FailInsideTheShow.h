#pragma once
// A rewarded video whose failure arrives inside the request that shows it, before the request returns
// (as a show the network refuses at once would): the mediation's failure event is raised from the ad's
// own "Show" line, while the request is still under way.
#include <string_view>

#include "engine/core/Log.h"
#include "sdk/mediation/IronSource.h"
#include "sdk/mediation/IronSourceError.h"

namespace screenstest {

class FailInsideTheShow {
public:
    FailInsideTheShow() {
        id_ = engine::Log::AddListener([this](const engine::LogEntry& e) {
            if (raised_ ||
                !std::string_view(e.text).ends_with("RewardedVideoAd - AdUnit: rewardedvideo - Show"))
                return;
            raised_ = true;
            sdk::mediation::IronSource::Agent().OnRewardedVideoAdShowFailed.Invoke(
                sdk::mediation::IronSourceError(sdk::mediation::IronSourceError::ShowFailed, "Show failed"));
        });
    }
    ~FailInsideTheShow() { engine::Log::RemoveListener(id_); }
    FailInsideTheShow(const FailInsideTheShow&) = delete;
    FailInsideTheShow& operator=(const FailInsideTheShow&) = delete;
    bool raised() const { return raised_; }

private:
    int id_ = 0;
    bool raised_ = false;
};

}  // namespace screenstest
