#pragma once
// One interstitial ad unit as the ads manager sees it. The mediation adapter derives from it and does the
// loading; nothing here talks to a network.
#include "zest/ads/AdCallback.h"

namespace Zest::Ads {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    // Once when the shown ad is finished (closed or timed out).
    AdCallback<> OnComplete;
    AdCallback<> OnAdClicked;
    AdCallback<> OnAdLoaded;
    AdCallback<> OnAdFailed;

    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Zest::Ads
