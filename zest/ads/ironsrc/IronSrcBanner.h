#pragma once
// The banner on the mediation network: every Show loads a new standard banner at the bottom of the
// screen; the network's banner events feed the base class's callbacks.
#include <string>

#include "sdk/mediation/IronSourceError.h"
#include "zest/ads/BannerAd.h"
#include "zest/ads/ironsrc/IronSrcSubscriptions.h"

namespace Zest::Ads::IronSrcMediation {

class IronSrcBanner : public BannerAd {
public:
    // The height reported to the game, whatever the device.
    static constexpr float BannerHeight = 50;

    IronSrcBanner(const std::string& appKey, const std::string& adUnit);

    void Show() override;
    void Hide() override;
    void Destroy() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnIronSrcAdLoaded();
    void OnIronSrcAdFailed(const sdk::mediation::IronSourceError& error);
    void OnIronSrcAdClicked();

private:
    IronSrcSubscriptions _events;
};

}  // namespace Zest::Ads::IronSrcMediation
