/*
 * Connects the banner base class to the mediation SDK in both directions: Show, Hide and Destroy
 * become SDK calls, and the SDK's loaded, failed and clicked events become base-class callbacks.
 * The constructor prepares the ad unit and then subscribes, so the object is listening before its
 * first Show.
 */
#include "zest/ads/ironsrc/IronSrcBanner.h"

#include "sdk/mediation/IronSource.h"
#include "zest/ads/ironsrc/IronSrcWrapper.h"

namespace Zest::Ads::IronSrcMediation {

using sdk::mediation::IronSource;

IronSrcBanner::IronSrcBanner(const std::string& appKey, const std::string& adUnit) : BannerAd(adUnit) {
    IronSrcWrapper::LoadBannerPluginsForAdUnits(appKey, adUnit);
    RegisterEvents();
}

void IronSrcBanner::Show() {
    BannerAd::Show();
    IronSource::Agent().LoadBanner(sdk::mediation::IronSourceBannerSize::BANNER,
                                   sdk::mediation::IronSourceBannerPosition::BOTTOM);
}

void IronSrcBanner::Hide() {
    // IsShowing is read before the base class handles the hide, so the answer describes the state
    // from before this call.
    if (IsShowing()) IronSource::Agent().HideBanner();
    BannerAd::Hide();
}

void IronSrcBanner::Destroy() {
    if (IsShowing()) IronSource::Agent().DestroyBanner();
    BannerAd::Destroy();
}

void IronSrcBanner::RegisterEvents() {
    BannerAd::RegisterEvents();
    // A repeated call replaces the old subscriptions; without this each event would run its
    // handler twice.
    _events.Clear();
    _events.Add(&IronSource::OnBannerAdLoaded, [this] { OnIronSrcAdLoaded(); });
    _events.Add(&IronSource::OnBannerAdLoadFailed,
                [this](const sdk::mediation::IronSourceError& error) { OnIronSrcAdFailed(error); });
    _events.Add(&IronSource::OnBannerAdClicked, [this] { OnIronSrcAdClicked(); });
}

void IronSrcBanner::UnregisterEvents() {
    BannerAd::UnregisterEvents();
    _events.Clear();
}

void IronSrcBanner::OnIronSrcAdLoaded() {
    OnAdLoadedCallback(BannerHeight);
}

void IronSrcBanner::OnIronSrcAdFailed(const sdk::mediation::IronSourceError& error) {
    OnAdFailedCallback(error.GetDescription());
}

void IronSrcBanner::OnIronSrcAdClicked() {
    OnAdClickedCallback();
}

}  // namespace Zest::Ads::IronSrcMediation
