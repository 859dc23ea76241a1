#pragma once
// The ads layer's door to the mediation SDK: initialises the SDK once per ad unit and passes consent and
// app pause on. Its state belongs to the app run.
#include <string>

namespace Zest::Ads::IronSrcMediation {

class IronSrcWrapper {
public:
    static constexpr const char* TAG = "IronSrcWrapper";

    static void LoadBannerPluginsForAdUnits(const std::string& appKey, const std::string& adUnit);
    static void LoadInterstitialPluginsForAdUnits(const std::string& appKey, const std::string& adUnit);
    static void LoadRewardedVideoPluginsForAdUnits(const std::string& appKey, const std::string& adUnit);
    static bool ContainsAdUnit(const std::string& adUnit);
    static void SetConsent(bool consent);
    // True once the banner unit has been initialised.
    static bool IsSdkInitialized();
    static void AppPause(bool pauseStatus);

private:
    // False, with the warning, when the unit was initialised before.
    static bool LoadPlugins(const char* format, const std::string& appKey, const std::string& adUnit);
};

}  // namespace Zest::Ads::IronSrcMediation
