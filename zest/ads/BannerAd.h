#pragma once
// One banner ad unit as the ads manager sees it. The mediation adapter derives from it and does the
// loading; nothing here talks to a network.
#include "zest/ads/AdCallback.h"

namespace Zest::Ads {

class BannerAd {
public:
    virtual ~BannerAd() = default;

    // Once, with the banner's height, when it has loaded.
    AdCallback<float> OnAdShown;
    AdCallback<> OnAdClicked;
    AdCallback<> OnAdFailed;

    // A show was requested and neither a hide nor a destroy has followed.
    virtual bool IsShowing() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Zest::Ads
