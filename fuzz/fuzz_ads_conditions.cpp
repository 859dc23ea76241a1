// The interstitial pacing string ("first;between;games") as the remote configuration hands it to the
// facade, then the conditions it set through a few games, a video and an interstitial.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "zest/ZestKit.h"
#include "zest/ads/InterstitialAdDisplayConditions.h"
#include "zest/ads/ZestAds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    engine::SettingsStore::Open(fuzz::ScratchFolder("ads") + "/settings.db");
    // The ads state belongs to the running engine.
    static engine::Engine engine;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Zest::ZestKit::SetInterstitialAdsDisplayConditions(text);
    // The facade keeps the conditions; a copy is exercised so that one input does not pace the next.
    Zest::Ads::InterstitialAdDisplayConditions conditions =
        Zest::Ads::ZestAds::GetInterstitialAdDisplayConditions();
    (void)conditions.ToString();
    (void)conditions.AreConditionsMet();
    for (int i = 0; i < 3; ++i) conditions.GamePlayed();
    (void)conditions.GetCurrentStateToString();
    conditions.RewardedVideoDisplayed(true);
    (void)conditions.AreConditionsMet();
    conditions.InterstitialDisplayed();
    (void)conditions.GetCurrentStateToString();
    return 0;
}
