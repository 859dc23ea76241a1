#pragma once
// The game's one door to the publisher layer: ads, analytics and attribution events, cross promotion,
// the rating prompt and the vibration setting. Apart from the vibration setting, the conditions string
// and the app-resumed event, every call forwards to the component that does the work.
#include "zest/AppResumedEvent.h"

#include <functional>
#include <string>
#include <string_view>

namespace Zest::CrossPromo {
class AssetModel;
}

namespace Zest {

class ZestKit {
public:
    static constexpr const char* TAG = "ZestKit";
    static constexpr const char* VibrationKey = "ZestKit_Vibration";

    // A hook for the game; raised on the main thread when the app returns to the foreground.
    static inline AppResumedEvent AppResumed;

    static void OnGameStarted(int level);
    static void OnGameFinished(int level, bool levelComplete, float score);
    static void TrackCustomEvent(const std::string& eventName);

    static void ShowBanner(std::function<void(float)> callback = nullptr);
    static void HideBanner();
    static void ShowInterstitial(std::function<void()> callback = nullptr, bool ignoreConditions = false);
    static bool IsInterstitialAvailable();
    static void ShowRewardedVideo(std::function<void(bool)> callback = nullptr);
    static bool IsRewardedVideoAvailable();

    static void SetInterstitialAdsDisplayConditions(int delayInSecondsBeforeFirstInterstitialAd,
                                                    int delayInSecondsBetweenInterstitialAds,
                                                    int maxGamesBetweenInterstitialAds);
    // "first;between;games": applied only when the first three fields are all integers; otherwise the
    // conditions stay as they are.
    static void SetInterstitialAdsDisplayConditions(std::string_view adConfig);

    static bool GetVibration();
    static void SetVibration(bool isOn);
    static void PlayHaptic();

    static void TrackTenjinCustomEvent(const std::string& eventName);

    static void ShowCrossPromo(std::function<void(const CrossPromo::AssetModel&)> onSuccess,
                               std::function<void()> onFailure);
    static void HideCrossPromo();

    static void TryToShowAppRater();

    static void InvokeAppResumed();
};

}  // namespace Zest
