#pragma once
// One rewarded-video ad unit as the ads manager sees it. The mediation adapter derives from it and does
// the loading; nothing here talks to a network.
#include "zest/ads/AdCallback.h"

namespace Zest::Ads {

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;

    // Once when the video is finished: true only when the reward was earned.
    AdCallback<bool> OnComplete;
    AdCallback<> OnAdLoaded;
    AdCallback<> OnAdFailed;
    AdCallback<> OnAdClicked;

    // A video is ready to show.
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Zest::Ads
