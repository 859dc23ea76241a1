#include "zest/ads/BannerAd.h"

#include <utility>

#include "base/ZestLog.h"
#include "engine/core/Format.h"

namespace Zest::Ads {

BannerAd::BannerAd(std::string adUnit) {
    ZestLog::Log(TAG, "Creating banner for ad unit " + adUnit);
    _adUnit = std::move(adUnit);
}

void BannerAd::DebugLog(std::string_view message) const {
    ZestLog::Log(TAG, "BannerAd - AdUnit: " + _adUnit + " - " + std::string(message));
}

void BannerAd::Show() {
    DebugLog("Show");
    _isShowing = true;
}

void BannerAd::Hide() {
    DebugLog("Hide");
    _isShowing = false;
    OnBannerHiding.Invoke();
}

void BannerAd::Destroy() {
    DebugLog("Destroy");
    _isShowing = false;
    // Drops this banner's handlers; the static hiding event keeps its subscribers, so the next
    // line still reaches them.
    UnregisterEvents();
    OnBannerHiding.Invoke();
}

void BannerAd::RegisterEvents() {
    DebugLog("RegisterEvents");
}

void BannerAd::UnregisterEvents() {
    DebugLog("UnregisterEvents");
    OnAdShown.Clear();
    OnAdClicked.Clear();
    OnAdFailed.Clear();
}

void BannerAd::OnAdLoadedCallback(float height) {
    DebugLog("OnAdLoadedCallback, height: " + engine::ToText(height));
    // Held locally because the handler may destroy this banner, after which no member may be read.
    std::weak_ptr<bool> life = _life;
    OnAdShown.InvokeOnce(height);
    if (life.expired()) return;  // a handler let go of this banner
    // The flag is read after the handler ran, so a handler that hides the banner also prevents
    // this event.
    if (_isShowing) OnBannerShowing.Invoke();
}

void BannerAd::OnAdFailedCallback(const std::string& errorMsg) {
    DebugLog("OnAdFailedCallback, error: " + errorMsg);
    OnAdFailed.Invoke();
    // Static, so raising it uses nothing of a banner that an OnAdFailed handler may have released.
    OnBannerHiding.Invoke();
}

void BannerAd::OnAdClickedCallback() {
    DebugLog("OnAdClickedCallback");
    OnAdClicked.Invoke();
}

}  // namespace Zest::Ads
