#include "zest/ads/ZestAds.h"

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "sdk/mediation/IronSource.h"
#include "zest/ZestAnalytics.h"
#include "zest/ZestGameConfig.h"
#include "zest/ads/BannerAd.h"
#include "zest/ads/InterstitialAd.h"
#include "zest/ads/InterstitialAdDisplayConditions.h"
#include "zest/ads/RewardedVideoAd.h"
#include "zest/ads/ironsrc/IronSrcBanner.h"
#include "zest/ads/ironsrc/IronSrcInterstitial.h"
#include "zest/ads/ironsrc/IronSrcRewardedVideo.h"
#include "zest/ads/ironsrc/IronSrcWrapper.h"

#include <utility>

namespace Zest::Ads {

using Analytics::ZestAnalytics;
using IronSrcMediation::IronSrcBanner;
using IronSrcMediation::IronSrcInterstitial;
using IronSrcMediation::IronSrcRewardedVideo;
using IronSrcMediation::IronSrcWrapper;

namespace {

// One app run's state; it lives as long as the engine that runs the app.
struct AdsState : engine::Service {
    MediationType mediationType = MediationType::IronSrc;
    // The three ad pointers are null until RequestAds creates their objects, and stay null for an
    // empty ad unit.
    std::unique_ptr<BannerAd> bannerAd;
    std::unique_ptr<InterstitialAd> interstitialAd;
    std::unique_ptr<RewardedVideoAd> rewardedVideoAd;
    AdUnits adUnits;
    std::string appKey;
    // Shared with the completion callbacks of shows under way, which may outlive a replacement.
    std::shared_ptr<InterstitialAdDisplayConditions> conditions;
    // Remembers a banner request made before the SDK was initialized; bannerCallback belongs to
    // it, and the two are set and cleared together.
    bool bannerShouldShow = false;
    std::function<void(float)> bannerCallback;
    std::function<void(engine::Routine)> runner;
};

AdsState& State() {
    return engine::Engine::Current().GetService<AdsState>();
}

// Made on first use rather than at program start: the conditions read the settings store.
const std::shared_ptr<InterstitialAdDisplayConditions>& Conditions() {
    auto& conditions = State().conditions;
    if (!conditions) conditions = std::make_shared<InterstitialAdDisplayConditions>();
    return conditions;
}

void Log(std::string_view message) {
    ZestLog::Log(ZestAds::TAG, message);
}

}  // namespace

// Supplies what drives the RequestAds coroutine. Without it Init stores its settings but creates
// no ad objects.
void ZestAds::SetRoutineRunner(std::function<void(engine::Routine)> runner) {
    State().runner = std::move(runner);
}

void ZestAds::Init(const ZestGameConfig& config) {
    Init(config, AdUnits(sdk::mediation::IronSource::BANNER, sdk::mediation::IronSource::INTERSTITIAL,
                         sdk::mediation::IronSource::REWARDED_VIDEO));
}

void ZestAds::Init(const ZestGameConfig& config, const AdUnits& adUnits) {
    auto& s = State();
    // Identifiers and key are stored before the routine is handed over, because RequestAds reads
    // them from the state in later frames.
    s.adUnits = adUnits;
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            s.appKey = config.IronSrc.IronSourceAndroidAppKey;
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            s.appKey = config.IronSrc.IronSourceIOSAppKey;
            break;
        // Other platforms leave the key as it was, which is empty in a fresh state.
        default:
            break;
    }
    Log("Initializing Ads with: " + s.adUnits.BannerAdUnit + ", " + s.adUnits.InterstitialAdUnit + ", " +
        s.adUnits.RewardedVideoAdUnit);
    if (!s.runner) {
        ZestLog::LogE(TAG, "No routine runner is set; ad objects will not be requested.");
        return;
    }
    s.runner(RequestAds());
}

// Creates the objects in a fixed order, waiting a frame before each one. An empty identifier skips
// both the wait and the object. The reference to the state is held across those frames, which
// relies on the engine owning the state.
engine::Routine ZestAds::RequestAds() {
    auto& s = State();
    if (s.adUnits.BannerAdUnit.empty()) {
        Log("Banner ad unit is empty, no banners will be fetched or displayed.");
    } else {
        co_await engine::NextFrame();
        if (s.bannerAd) {
            // Destroy does what the destructor does not: it raises the hiding event, so the
            // banner's backing disappears before a new object takes over.
            s.bannerAd->Destroy();
            s.bannerAd.reset();
        }
        s.bannerAd = std::make_unique<IronSrcBanner>(s.appKey, s.adUnits.BannerAdUnit);
        s.bannerAd->OnAdClicked.Add(&ZestAnalytics::OnBNClicked);
        // Replays a request that ShowBanner stored earlier, now that there is an object to show.
        if (s.bannerShouldShow) {
            Log("Showing banner called before initialization ...");
            // Taken before the call, so a request it remembers again is not wiped afterwards.
            auto callback = std::exchange(s.bannerCallback, nullptr);
            s.bannerShouldShow = false;
            ShowBanner(std::move(callback));
        }
    }

    if (s.adUnits.InterstitialAdUnit.empty()) {
        Log("Interstitial ad unit is empty, no interstitial ad will be fetched or displayed.");
    } else {
        co_await engine::NextFrame();
        if (s.interstitialAd) s.interstitialAd->Destroy();
        s.interstitialAd = std::make_unique<IronSrcInterstitial>(s.appKey, s.adUnits.InterstitialAdUnit);
        s.interstitialAd->OnAdClicked.Add(&ZestAnalytics::OnFSClicked);
    }

    if (s.adUnits.RewardedVideoAdUnit.empty()) {
        Log("Rewarded video ad unit is empty, no rewarded video ad will be fetched or displayed.");
        co_return;
    }
    co_await engine::NextFrame();
    if (s.rewardedVideoAd) s.rewardedVideoAd->Destroy();
    s.rewardedVideoAd = std::make_unique<IronSrcRewardedVideo>(s.appKey, s.adUnits.RewardedVideoAdUnit);
    s.rewardedVideoAd->OnAdClicked.Add(&ZestAnalytics::OnRVClicked);
}

void ZestAds::SetInterstitialAdsDisplayConditions(int maxGamesBetweenInterstitialAds) {
    // The new object starts with no games counted and no recent ad times, and reads again from the
    // store whether a first interstitial was displayed.
    State().conditions = std::make_shared<InterstitialAdDisplayConditions>(maxGamesBetweenInterstitialAds);
}

void ZestAds::SetInterstitialAdsDisplayConditions(int delayInSecondsBeforeFirstInterstitialAd,
                                                  int delayInSecondsBetweenInterstitialAds,
                                                  int maxGamesBetweenInterstitialAds) {
    State().conditions = std::make_shared<InterstitialAdDisplayConditions>(
        delayInSecondsBeforeFirstInterstitialAd, delayInSecondsBetweenInterstitialAds,
        maxGamesBetweenInterstitialAds);
}

// The callback receives the banner's height once it has loaded. A request before SDK
// initialization replaces a stored one; when there is no banner or one is already showing, the
// callback is dropped without being called.
void ZestAds::ShowBanner(std::function<void(float)> callback) {
    auto& s = State();
    if (!IronSrcWrapper::IsSdkInitialized()) {
        Log("Banner will show after Ads SDK init");
        s.bannerShouldShow = true;
        s.bannerCallback = std::move(callback);
        return;
    }
    if (!s.bannerAd) {
        Log("No registered banner ad unit.");
        return;
    }
    if (s.bannerAd->IsShowing()) {
        Log("Banner is already showing");
        return;
    }
    Log("Showing banner ...");
    // Attached before Show, so a load reported during that call still finds it.
    s.bannerAd->OnAdShown.Add(std::move(callback));
    s.bannerAd->Show();
}

void ZestAds::HideBanner() {
    auto& s = State();
    if (!IronSrcWrapper::IsSdkInitialized()) {
        Log("Banner will no longer show after Ads SDK init");
        // Cancels the stored request, so RequestAds has nothing to replay; its callback is
        // released without being called.
        s.bannerShouldShow = false;
        s.bannerCallback = nullptr;
        return;
    }
    if (!s.bannerAd) {
        Log("No registered banner ad unit.");
        return;
    }
    if (!s.bannerAd->IsShowing()) {
        Log("Banner is not displayed");
        return;
    }
    Log("Hiding banner ...");
    s.bannerAd->Hide();
}

bool ZestAds::IsInterstitialAvailable() {
    auto& ad = State().interstitialAd;
    return ad && ad->IsLoaded();
}

// The callback runs at once on a refusal and otherwise when the ad completes, so a game can
// continue from it in both cases. It does not learn whether an ad was shown. Ignoring the
// conditions skips the check, but the finished ad is still recorded and restarts the delay.
void ZestAds::ShowInterstitial(std::function<void()> callback, bool ignoreConditions) {
    auto& ad = State().interstitialAd;
    const char* refusal = nullptr;
    if (!ad) {
        refusal = "No registered interstitial ad unit.";
    } else if (!ignoreConditions && !Conditions()->AreConditionsMet()) {
        refusal = "Interstitial ad display conditions not met.";
    } else if (!ad->IsLoaded()) {
        refusal = "Interstitial ad is not loaded yet.";
    }
    if (refusal) {
        Log(refusal);
        if (callback) callback();
        return;
    }
    Log("Displaying an interstitial ad ...");
    // The conditions learn of the ad before the game's callback runs.
    ad->OnComplete.Add([conditions = Conditions()] { conditions->InterstitialDisplayed(); });
    // Handlers run in the order added and must be in place before Show, which may lead to a
    // completion.
    ad->OnComplete.Add(std::move(callback));
    ZestAnalytics::OnFsShown();
    ad->Show();
}

bool ZestAds::IsRewardedVideoAvailable() {
    auto& ad = State().rewardedVideoAd;
    return ad && ad->IsLoaded();
}

// The callback gets true for an earned reward. False covers a video closed early, one that failed
// to play, and a refusal here because none is loaded.
void ZestAds::ShowRewardedVideo(std::function<void(bool)> callback) {
    auto& ad = State().rewardedVideoAd;
    if (!ad || !ad->IsLoaded()) {
        Log(!ad ? "No registered rewarded video ad unit." : "Rewarded video ad is not loaded yet.");
        if (callback) callback(false);
        return;
    }
    Log("Displaying a rewarded video ad ...");
    // Holds its own share of the conditions, so the object survives until the video ends even if
    // new conditions are set meanwhile.
    ad->OnComplete.Add(
        [conditions = Conditions()](bool completed) { conditions->RewardedVideoDisplayed(completed); });
    ad->OnComplete.Add(std::move(callback));
    ZestAnalytics::OnRvShown();
    ad->Show();
}

// Counts a game even when no interstitial is registered. With the default limit, the third game
// since the last interstitial lets the next one show before its 30 s are over.
void ZestAds::OnGamePlayed() {
    Conditions()->GamePlayed();
}

// Rewarded videos stay available. Later interstitial requests find no object and are answered at
// once, until another Init creates one.
void ZestAds::DisableBannerAndInterstitial() {
    auto& s = State();
    if (s.bannerAd) {
        s.bannerAd->Destroy();
        s.bannerAd.reset();
    }
    if (s.interstitialAd) {
        // A show still under way would never complete once its object is gone; answer its callers now.
        auto ad = std::move(s.interstitialAd);
        // The slot is already empty here, so a handler that asks for another interstitial is
        // refused at once and adds nothing to the list being run.
        ad->OnComplete.InvokeOnce();
        // Clears the remaining handlers. The object itself is freed at the end of this block,
        // which also stops a pending retry.
        ad->Destroy();
    }
}

void ZestAds::SetConsent(bool consent) {
    IronSrcWrapper::SetConsent(consent);
}

void ZestAds::AppPause(bool pauseStatus) {
    IronSrcWrapper::AppPause(pauseStatus);
}

MediationType ZestAds::GetMediationType() {
    // Nothing in the code assigns this field after its initializer, so the answer is IronSrc.
    return State().mediationType;
}

const AdUnits& ZestAds::GetAdUnits() {
    return State().adUnits;
}

const InterstitialAdDisplayConditions& ZestAds::GetInterstitialAdDisplayConditions() {
    // Refers to the current object. Setting new conditions may free it, so callers should ask
    // again instead of keeping the reference.
    return *Conditions();
}

}  // namespace Zest::Ads
