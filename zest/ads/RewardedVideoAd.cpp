#include "zest/ads/RewardedVideoAd.h"

#include <utility>

#include "base/ZestLog.h"
#include "zest/ads/ExponentialBackoff.h"
#include "zest/ads/InterstitialAd.h"

namespace Zest::Ads {

RewardedVideoAd::RewardedVideoAd(std::string adUnit, bool autofetch) {
    DebugLog("Creating an rewarded video for ad unit " + adUnit);
    _autofetch = autofetch;
    _adUnit = std::move(adUnit);
    _backoff = ExponentialBackoff::CreateExpBackoff([this] { Fetch(); }, "RewardedVideoAd");
}

void RewardedVideoAd::DebugLog(std::string_view message) const {
    ZestLog::Log(TAG, "RewardedVideoAd - AdUnit: " + _adUnit + " - " + std::string(message));
}

void RewardedVideoAd::Fetch() {
    DebugLog("Fetch");
    _isFetching = true;
    _loaded = false;
}

void RewardedVideoAd::AutoFetch() {
    if (_autofetch)
        _backoff->Start();
    else
        DebugLog(InterstitialAd::AutofetchDisabledMessage);
}

void RewardedVideoAd::Show() {
    DebugLog("Show");
    // Cleared as the show starts, so the base IsLoaded denies a second show while the video plays.
    _loaded = false;
}

void RewardedVideoAd::Complete(bool complete) {
    _loaded = false;
    std::weak_ptr<bool> life = _life;
    OnComplete.InvokeOnce(complete);
    // The handlers may have destroyed this object, and its back-off with it.
    if (life.expired()) return;  // a handler let go of this ad object
    AutoFetch();
}

bool RewardedVideoAd::IsLoaded() {
    return _loaded;
}

void RewardedVideoAd::Destroy() {
    DebugLog("Destroy");
    UnregisterEvents();
}

void RewardedVideoAd::RegisterEvents() {
    DebugLog("RegisterEvents");
}

void RewardedVideoAd::UnregisterEvents() {
    DebugLog("UnregisterEvents");
    OnComplete.Clear();
    OnAdLoaded.Clear();
    OnAdFailed.Clear();
    OnAdClicked.Clear();
}

void RewardedVideoAd::OnAdLoadedCallback() {
    DebugLog("OnAdLoadedCallback");
    _loaded = true;
    _backoff->Reset();
    _isFetching = false;
    OnAdLoaded.Invoke();
}

void RewardedVideoAd::OnAdFailedCallback(const std::string& errorMsg) {
    DebugLog("OnAdFailedCallback, error: " + errorMsg);
    _isFetching = false;
    // Comes before the handlers, since one of them may release this object.
    AutoFetch();
    OnAdFailed.Invoke();
}

// A video that cannot play ends the show: the waiting caller gets false, and OnAdFailed is not
// raised.
void RewardedVideoAd::OnAdFailedToPlayCallback(const std::string& errorMsg) {
    DebugLog("OnAdFailedToPlayCallback, error: " + errorMsg);
    Complete(false);
}

void RewardedVideoAd::OnAdExpiredCallback() {
    DebugLog("OnAdExpiredCallback");
    AutoFetch();
}

// When the reward arrives before the close, this call delivers true and empties OnComplete, so the
// close that follows has no handler left to answer with false.
void RewardedVideoAd::OnAdReceivedRewardCallback() {
    DebugLog("OnAdReceivedRewardCallback");
    Complete(true);
}

void RewardedVideoAd::OnAdClosedCallback() {
    DebugLog("OnAdClosedCallback");
    Complete(false);
}

void RewardedVideoAd::OnAdClickedCallback() {
    DebugLog("OnAdClickedCallback");
    OnAdClicked.Invoke();
}

}  // namespace Zest::Ads
