#pragma once
// The rewarded video on the mediation network, which keeps videos loaded by itself. A reward reported
// up to one second after the close still counts.
#include <memory>
#include <optional>
#include <string>

#include "sdk/mediation/IronSourceError.h"
#include "sdk/mediation/IronSourcePlacement.h"
#include "zest/ads/RewardedVideoAd.h"
#include "zest/ads/ironsrc/IronSrcSubscriptions.h"

namespace Zest::Ads::IronSrcMediation {

class IronSrcRewardedVideo : public RewardedVideoAd {
public:
    static constexpr float LateRewardWaitSeconds = 1;

    // The reward the network reported for the current show, or none.
    static inline std::optional<sdk::mediation::IronSourcePlacement> reward;

    IronSrcRewardedVideo(const std::string& appKey, const std::string& adUnit);

    void Show() override;
    bool IsLoaded() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnIronSrcReceivedRewardEvent(const sdk::mediation::IronSourcePlacement& placement);
    void OnIronSrcClosedEvent();
    void OnIronSrcFailedToPlayEvent(const sdk::mediation::IronSourceError& error);
    void OnIronSrcClickedEvent(const sdk::mediation::IronSourcePlacement& placement);

private:
    IronSrcSubscriptions _events;
    // Lets the wait after a close tell whether this object is still there.
    std::shared_ptr<bool> _life = std::make_shared<bool>(true);
};

}  // namespace Zest::Ads::IronSrcMediation
