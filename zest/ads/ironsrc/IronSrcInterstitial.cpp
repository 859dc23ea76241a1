#include "zest/ads/ironsrc/IronSrcInterstitial.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "sdk/mediation/IronSource.h"

namespace Zest::Ads::IronSrcMediation {

using sdk::mediation::IronSource;
using sdk::mediation::IronSourceError;

IronSrcInterstitial::IronSrcInterstitial(const std::string& appKey, const std::string& adUnit)
    : InterstitialAd(adUnit, true) {
    // Initialised directly, not through the wrapper: the unit is not recorded there.
    IronSource::Agent().Init(appKey, {IronSource::INTERSTITIAL});
    RegisterEvents();
    AutoFetch();
}

IronSrcInterstitial::~IronSrcInterstitial() {
    // The time-out must not call into an object that is gone.
    _showTimeout.Stop();
}

void IronSrcInterstitial::Fetch() {
    InterstitialAd::Fetch();
    IronSource::Agent().LoadInterstitial();
}

void IronSrcInterstitial::Show() {
    InterstitialAd::Show();
    _shown = false;
    IronSource::Agent().ShowInterstitial();
    // One time-out per show: an older one would complete this show early.
    _showTimeout.Stop();
    _showTimeout = engine::Engine::Current().StartRoutine(ShowTimeoutAfter(ShowTimeoutSeconds));
}

engine::Routine IronSrcInterstitial::ShowTimeoutAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    ShowTimeout();
}

void IronSrcInterstitial::ShowTimeout() {
    DebugLog("Interstitial show timeout: " + engine::ToText(!_shown));
    if (_shown) return;
    DebugLog("Interstitial forced to complete after timeout");
    Complete();
}

void IronSrcInterstitial::RegisterEvents() {
    InterstitialAd::RegisterEvents();
    _events.Clear();
    _events.Add(&IronSource::OnInterstitialAdReady, [this] { OnIronSrcLoadedEvent(); });
    _events.Add(&IronSource::OnInterstitialAdLoadFailed,
                [this](const IronSourceError& error) { OnIronSrcExpiredEvent(error); });
    _events.Add(&IronSource::OnInterstitialAdShowSucceeded, [this] { OnIronSrcShownEvent(); });
    _events.Add(&IronSource::OnInterstitialAdShowFailed,
                [this](const IronSourceError& error) { OnIronSrcFailedEvent(error); });
    _events.Add(&IronSource::OnInterstitialAdClicked, [this] { OnIronSrcClickedEvent(); });
    _events.Add(&IronSource::OnInterstitialAdClosed, [this] { OnIronSrcClosedEvent(); });
}

void IronSrcInterstitial::UnregisterEvents() {
    InterstitialAd::UnregisterEvents();
    _events.Clear();
}

void IronSrcInterstitial::OnIronSrcShownEvent() {
    DebugLog("OnIronSrcShownEvent");
    _shown = true;
}

void IronSrcInterstitial::OnIronSrcLoadedEvent() {
    OnAdLoadedCallback();
}

void IronSrcInterstitial::OnIronSrcExpiredEvent(const IronSourceError& /*error*/) {
    OnAdExpiredCallback();
}

void IronSrcInterstitial::OnIronSrcFailedEvent(const IronSourceError& /*error*/) {
    OnAdFailedCallback();
}

void IronSrcInterstitial::OnIronSrcClickedEvent() {
    OnAdClickedCallback();
}

void IronSrcInterstitial::OnIronSrcClosedEvent() {
    // A close without a reported start ends the show all the same; a time-out forcing it again later
    // would throw away the next loaded ad or complete the next show early.
    if (!_shown) _showTimeout.Stop();
    OnAdClosedCallback();
}

}  // namespace Zest::Ads::IronSrcMediation
