#pragma once
// One interstitial ad unit, independent of the network: whether an ad is loaded, the callbacks the ads
// manager attaches, and a new request through the retry back-off after each show or failure. The
// mediation adapter derives from it, asks the network to load and show, and feeds the network's events
// into the On...Callback operations.
#include <memory>
#include <string>
#include <string_view>

#include "zest/ads/AdCallback.h"
#include "zest/ads/ExpBackoff.h"

namespace Zest::Ads {

class InterstitialAd {
public:
    static constexpr const char* TAG = "InterstitialAd";
    static constexpr const char* AutofetchDisabledMessage =
        "AUTOFETCH IS DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE";

    InterstitialAd(std::string adUnit, bool autofetch);
    virtual ~InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    // Once when the shown ad is finished, every handler in the order added; cleared after they ran.
    AdCallback<> OnComplete;
    AdCallback<> OnAdClicked;
    AdCallback<> OnAdLoaded;
    AdCallback<> OnAdFailed;

    virtual void Fetch();
    void AutoFetch();
    virtual void Show();
    virtual bool IsLoaded();
    void Complete();
    void Destroy();
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

    void OnAdLoadedCallback();
    void OnAdClickedCallback();
    void OnAdClosedCallback();
    void OnAdExpiredCallback();
    void OnAdFailedCallback();

    void DebugLog(std::string_view message) const;
    const ExpBackoff& Backoff() const { return *_backoff; }

protected:
    std::string _adUnit;
    bool _loaded = false;
    bool _autofetch = false;
    std::unique_ptr<ExpBackoff> _backoff;

private:
    std::shared_ptr<bool> _life = std::make_shared<bool>(true);
};

}  // namespace Zest::Ads
