#pragma once
// One banner ad unit, independent of the network: its showing state, the callbacks the ads manager
// attaches, and the screen-wide showing and hiding notifications. The mediation adapter derives from it,
// does the loading and feeds the network's events into the On...Callback operations.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "zest/ads/AdCallback.h"

namespace Zest::Ads {

class BannerAd {
public:
    static constexpr const char* TAG = "BannerAd";

    explicit BannerAd(std::string adUnit);
    virtual ~BannerAd() = default;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    // Once, with the banner's height, when it has loaded; cleared after it ran.
    AdCallback<float> OnAdShown;
    AdCallback<> OnAdClicked;
    AdCallback<> OnAdFailed;

    // A banner has loaded while it is meant to show.
    static inline engine::Event<> OnBannerShowing;
    // A banner was hidden, destroyed or failed to load.
    static inline engine::Event<> OnBannerHiding;

    // A show was requested and neither a hide nor a destroy has followed (a load failure leaves it set).
    bool IsShowing() const { return _isShowing; }

    virtual void Show();
    virtual void Hide();
    virtual void Destroy();
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

    void OnAdFailedCallback(const std::string& errorMsg);
    void OnAdLoadedCallback(float height);
    void OnAdClickedCallback();

    void DebugLog(std::string_view message) const;

protected:
    std::string _adUnit;
    bool _isShowing = false;

private:
    // Lets a callback run tell whether a handler destroyed this object.
    std::shared_ptr<bool> _life = std::make_shared<bool>(true);
};

}  // namespace Zest::Ads
