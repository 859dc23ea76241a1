#pragma once
// The interstitial on the mediation network. A show whose start the network has not reported within
// 5 seconds of real time is completed by the show time-out, so the game's callback always runs.
#include <string>

#include "engine/core/Routine.h"
#include "sdk/mediation/IronSourceError.h"
#include "zest/ads/InterstitialAd.h"
#include "zest/ads/ironsrc/IronSrcSubscriptions.h"

namespace Zest::Ads::IronSrcMediation {

class IronSrcInterstitial : public InterstitialAd {
public:
    static constexpr float ShowTimeoutSeconds = 5;

    IronSrcInterstitial(const std::string& appKey, const std::string& adUnit);
    ~IronSrcInterstitial() override;

    void Fetch() override;
    void Show() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void ShowTimeout();

    void OnIronSrcShownEvent();
    void OnIronSrcLoadedEvent();
    void OnIronSrcExpiredEvent(const sdk::mediation::IronSourceError& error);
    void OnIronSrcFailedEvent(const sdk::mediation::IronSourceError& error);
    void OnIronSrcClickedEvent();
    void OnIronSrcClosedEvent();

private:
    engine::Routine ShowTimeoutAfter(float seconds);

    bool _shown = false;
    engine::RoutineHandle _showTimeout;
    IronSrcSubscriptions _events;
};

}  // namespace Zest::Ads::IronSrcMediation
