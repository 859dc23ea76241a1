#pragma once
// One rewarded-video ad unit, independent of the network: whether a video is loaded or loading, the
// callbacks the ads manager attaches, and (with auto-fetch) a new request through the retry back-off.
// The mediation adapter derives from it and feeds the network's events into the On...Callback
// operations.
#include <memory>
#include <string>
#include <string_view>

#include "zest/ads/AdCallback.h"
#include "zest/ads/ExpBackoff.h"

namespace Zest::Ads {

class RewardedVideoAd {
public:
    static constexpr const char* TAG = "RewardedVideoAd";

    RewardedVideoAd(std::string adUnit, bool autofetch);
    virtual ~RewardedVideoAd() = default;
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    // Once when the video is finished: true only when the reward was earned; cleared after it ran.
    AdCallback<bool> OnComplete;
    AdCallback<> OnAdLoaded;
    AdCallback<> OnAdFailed;
    AdCallback<> OnAdClicked;

    virtual void Fetch();
    void AutoFetch();
    virtual void Show();
    void Complete(bool complete);
    // A video is ready to show.
    virtual bool IsLoaded();
    void Destroy();
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

    void OnAdLoadedCallback();
    void OnAdFailedCallback(const std::string& errorMsg);
    void OnAdFailedToPlayCallback(const std::string& errorMsg);
    void OnAdExpiredCallback();
    void OnAdClosedCallback();
    void OnAdClickedCallback();
    void OnAdReceivedRewardCallback();

    void DebugLog(std::string_view message) const;
    bool IsFetching() const { return _isFetching; }
    const ExpBackoff& Backoff() const { return *_backoff; }

protected:
    bool _loaded = false;
    bool _autofetch = false;
    std::unique_ptr<ExpBackoff> _backoff;
    std::string _adUnit;
    bool _isFetching = false;

private:
    std::shared_ptr<bool> _life = std::make_shared<bool>(true);
};

}  // namespace Zest::Ads
