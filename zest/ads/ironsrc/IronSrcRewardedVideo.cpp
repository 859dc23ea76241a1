/*
 * Plays a rewarded video through the mediation SDK and turns the SDK's separate reward and close
 * events into one result for the base class. Show empties the stored reward, the reward event
 * fills it, and the close event starts a wait that ends in either the reward callback or the plain
 * close callback. A failed show is reported directly, with the SDK's error text.
 */
#include "zest/ads/ironsrc/IronSrcRewardedVideo.h"

#include "sdk/mediation/IronSource.h"
#include "zest/ZestBehaviour.h"
#include "zest/ads/ironsrc/IronSrcWrapper.h"

namespace Zest::Ads::IronSrcMediation {

using sdk::mediation::IronSource;
using sdk::mediation::IronSourceError;
using sdk::mediation::IronSourcePlacement;

IronSrcRewardedVideo::IronSrcRewardedVideo(const std::string& appKey, const std::string& adUnit)
    : RewardedVideoAd(adUnit, false) {
    IronSrcWrapper::LoadRewardedVideoPluginsForAdUnits(appKey, adUnit);
    RegisterEvents();
}

bool IronSrcRewardedVideo::IsLoaded() {
    return IronSource::Agent().IsRewardedVideoAvailable();
}

void IronSrcRewardedVideo::Show() {
    RewardedVideoAd::Show();
    // Must come before the SDK call: a reward left from an earlier show would count for this one,
    // even if the player closed the video early.
    reward.reset();
    IronSource::Agent().ShowRewardedVideo();
}

void IronSrcRewardedVideo::RegisterEvents() {
    RewardedVideoAd::RegisterEvents();
    _events.Clear();
    _events.Add(&IronSource::OnRewardedVideoAdShowFailed,
                [this](const IronSourceError& error) { OnIronSrcFailedToPlayEvent(error); });
    _events.Add(&IronSource::OnRewardedVideoAdClicked,
                [this](const IronSourcePlacement& placement) { OnIronSrcClickedEvent(placement); });
    _events.Add(&IronSource::OnRewardedVideoAdClosed, [this] { OnIronSrcClosedEvent(); });
    _events.Add(&IronSource::OnRewardedVideoAdRewarded,
                [this](const IronSourcePlacement& placement) { OnIronSrcReceivedRewardEvent(placement); });
}

void IronSrcRewardedVideo::UnregisterEvents() {
    RewardedVideoAd::UnregisterEvents();
    _events.Clear();
}

void IronSrcRewardedVideo::OnIronSrcReceivedRewardEvent(const IronSourcePlacement& placement) {
    reward = placement;
}

void IronSrcRewardedVideo::OnIronSrcClosedEvent() {
    std::weak_ptr<bool> life = _life;
    // The close can arrive before the reward, so the result is decided later: a reward 0.4 s after
    // the close still gives the reward callback. The condition reads only the static reward, so it
    // needs no living object.
    ZestBehaviour::InvokeCondition([] { return reward.has_value(); },
                                   [this, life] {
                                       // Checked before any member is touched: _life ends with the
                                       // object, and then no callback runs.
                                       if (life.expired()) return;
                                       if (reward)
                                           OnAdReceivedRewardCallback();
                                       else
                                           OnAdClosedCallback();
                                   },
                                   0, LateRewardWaitSeconds);
}

void IronSrcRewardedVideo::OnIronSrcFailedToPlayEvent(const IronSourceError& error) {
    OnAdFailedToPlayCallback(error.GetDescription());
}

void IronSrcRewardedVideo::OnIronSrcClickedEvent(const IronSourcePlacement& /*placement*/) {
    OnAdClickedCallback();
}

}  // namespace Zest::Ads::IronSrcMediation
