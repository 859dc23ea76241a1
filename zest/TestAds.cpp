/*
 * Links each button that is set to one ad call: a press logs a line, asks for the ad and passes a
 * callback that logs a second line. An unset button is skipped, so a scene may carry just some of
 * them.
 */
#include "zest/TestAds.h"

#include "engine/core/Log.h"
#include "zest/ZestKit.h"
#include "zest/ads/ZestAds.h"

namespace Zest {

void TestAds::Start() {
    if (btnShowInterstitial) btnShowInterstitial->interactable = false;
    if (btnShowRewardedVideo) btnShowRewardedVideo->interactable = false;
    if (btnShowInterstitial)
        btnShowInterstitial->onClick.Subscribe(this, [] {
            engine::Log::Info("SHOW INTERSTITIAL");
            ZestKit::ShowInterstitial([] { engine::Log::Info("SHOWN INTERSTITIAL"); }, true);
        });
    if (btnShowRewardedVideo)
        btnShowRewardedVideo->onClick.Subscribe(this, [] {
            engine::Log::Info("SHOW REWARD");
            // The bool is ignored, so the line appears whichever value arrives.
            ZestKit::ShowRewardedVideo([](bool) { engine::Log::Info("SHOWN REWARD"); });
        });
    if (btnShowBanner)
        btnShowBanner->onClick.Subscribe(this, [] {
            engine::Log::Info("SHOW BANNER");
            // Straight to the ads manager, not through the facade.
            Ads::ZestAds::ShowBanner([](float) { engine::Log::Info("SHOWN BANNER"); });
        });
}

}  // namespace Zest
