#include "zest/ads/InterstitialAd.h"

#include <utility>

#include "base/ZestLog.h"
#include "zest/ads/ExponentialBackoff.h"

namespace Zest::Ads {

InterstitialAd::InterstitialAd(std::string adUnit, bool autofetch) {
    // Logged before the identifier is moved into the member.
    DebugLog("Creating an interstitial for ad unit " + adUnit);
    _autofetch = autofetch;
    _adUnit = std::move(adUnit);
    // Virtual on purpose: the adapter's Fetch is the one that asks the network.
    _backoff = ExponentialBackoff::CreateExpBackoff([this] { Fetch(); }, "InterstitialAd");
}

void InterstitialAd::DebugLog(std::string_view message) const {
    ZestLog::Log(TAG, "InterstitialAd - AdUnit: " + _adUnit + " - " + std::string(message));
}

void InterstitialAd::Fetch() {
    DebugLog("Fetch");
    _loaded = false;
}

void InterstitialAd::AutoFetch() {
    if (_autofetch)
        _backoff->Start();
    else
        DebugLog(AutofetchDisabledMessage);
}

void InterstitialAd::Show() {
    DebugLog("Show");
}

bool InterstitialAd::IsLoaded() {
    return _loaded;
}

void InterstitialAd::Complete() {
    _loaded = false;
    // A completion handler may destroy this object; the weak pointer reveals that before AutoFetch
    // touches the back-off.
    std::weak_ptr<bool> life = _life;
    OnComplete.InvokeOnce();
    if (life.expired()) return;  // a handler let go of this ad object
    AutoFetch();
}

void InterstitialAd::Destroy() {
    DebugLog("Destroy");
    UnregisterEvents();
}

void InterstitialAd::RegisterEvents() {
    DebugLog("RegisterEvents");
}

void InterstitialAd::UnregisterEvents() {
    DebugLog("UnregisterEvents");
    OnComplete.Clear();
    OnAdClicked.Clear();
    OnAdLoaded.Clear();
    OnAdFailed.Clear();
}

void InterstitialAd::OnAdLoadedCallback() {
    DebugLog("OnAdLoadedCallback");
    // Returns to the first delay, so the request after this ad's show starts 0.1 s after
    // completion and not at the delay reached by earlier failures.
    _backoff->Reset();
    _loaded = true;
    OnAdLoaded.Invoke();
}

void InterstitialAd::OnAdClickedCallback() {
    DebugLog("OnAdClickedCallback");
    OnAdClicked.Invoke();
}

void InterstitialAd::OnAdClosedCallback() {
    DebugLog("OnAdClosedCallback");
    Complete();
}

void InterstitialAd::OnAdExpiredCallback() {
    DebugLog("OnAdExpiredCallback");
    AutoFetch();
}

void InterstitialAd::OnAdFailedCallback() {
    DebugLog("OnAdFailedCallback");
    // Scheduled before the handlers run, so nothing here uses the object after one of them has
    // released it. Repeated failures space the requests by 0.1, 1, 2 and 4 seconds, and so on.
    AutoFetch();
    OnAdFailed.Invoke();
}

}  // namespace Zest::Ads
