#pragma once
// The ads manager: owns the banner, interstitial and rewarded-video objects, creates them once the
// mediation service is configured, and decides for each show request whether an ad is shown. Every
// refusal is logged and answered at once, so the game never waits for an ad that will not come.
#include "engine/core/Routine.h"
#include "zest/ads/AdUnits.h"
#include "zest/ads/MediationType.h"

#include <functional>
#include <memory>
#include <string>

namespace Zest {
class ZestGameConfig;
}

namespace Zest::Ads {

class BannerAd;
class InterstitialAd;
class RewardedVideoAd;
class InterstitialAdDisplayConditions;

class ZestAds {
public:
    static constexpr const char* TAG = "ZestAds";

    // Where Init runs its request routine; the start-up sets it to its own routine host.
    static void SetRoutineRunner(std::function<void(engine::Routine)> runner);

    // The network's fixed ad unit names.
    static void Init(const ZestGameConfig& config);
    // Other ad units; an empty one is left out (no object is created for it).
    static void Init(const ZestGameConfig& config, const AdUnits& adUnits);

    // Fresh conditions (30 s, 30 s, the given game count).
    static void SetInterstitialAdsDisplayConditions(int maxGamesBetweenInterstitialAds);
    static void SetInterstitialAdsDisplayConditions(int delayInSecondsBeforeFirstInterstitialAd,
                                                    int delayInSecondsBetweenInterstitialAds,
                                                    int maxGamesBetweenInterstitialAds);

    // The callback gets the banner height once, when the banner has loaded. Before the SDK is ready only
    // the last request is remembered.
    static void ShowBanner(std::function<void(float)> callback = nullptr);
    static void HideBanner();

    static bool IsInterstitialAvailable();
    // The callback runs exactly once: after the ad, or at once when none is shown.
    static void ShowInterstitial(std::function<void()> callback = nullptr, bool ignoreConditions = false);

    static bool IsRewardedVideoAvailable();
    // The callback runs exactly once: true only when the reward was earned; false at once when no video.
    static void ShowRewardedVideo(std::function<void(bool)> callback = nullptr);

    static void OnGamePlayed();
    static void DisableBannerAndInterstitial();
    static void SetConsent(bool consent);
    static void AppPause(bool pauseStatus);

    static MediationType GetMediationType();
    static const AdUnits& GetAdUnits();
    // The conditions in force (for the diagnostic screen).
    static const InterstitialAdDisplayConditions& GetInterstitialAdDisplayConditions();

private:
    // Creates the banner, interstitial and rewarded-video objects, one frame apart.
    static engine::Routine RequestAds();
};

}  // namespace Zest::Ads
