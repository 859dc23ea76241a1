#include "zest/ads/ironsrc/IronSrcWrapper.h"

#include <algorithm>
#include <vector>

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "sdk/mediation/IronSource.h"

namespace Zest::Ads::IronSrcMediation {

namespace {

struct WrapperState : engine::Service {
    std::vector<std::string> loadedAdUnits;
    bool isInit = false;
};

// The state is a service of the current engine, so an engine must exist before most methods here
// are called.
WrapperState& State() {
    return engine::Engine::Current().GetService<WrapperState>();
}

}  // namespace

bool IronSrcWrapper::LoadPlugins(const char* format, const std::string& appKey, const std::string& adUnit) {
    // The name alone is compared: a rewarded video using the banner's unit name is refused too.
    if (ContainsAdUnit(adUnit)) {
        ZestLog::LogW(TAG, std::string("Ad unit for ") + format + " " + adUnit + " has already been loaded.");
        return false;
    }
    sdk::mediation::IronSource::Agent().Init(appKey, {adUnit});
    State().loadedAdUnits.push_back(adUnit);
    return true;
}

void IronSrcWrapper::LoadBannerPluginsForAdUnits(const std::string& appKey, const std::string& adUnit) {
    // A refused banner unit leaves the flag as it was, and loading the other formats never sets
    // it.
    if (LoadPlugins("banner", appKey, adUnit)) State().isInit = true;
}

void IronSrcWrapper::LoadInterstitialPluginsForAdUnits(const std::string& appKey, const std::string& adUnit) {
    LoadPlugins("interstitial", appKey, adUnit);
}

void IronSrcWrapper::LoadRewardedVideoPluginsForAdUnits(const std::string& appKey,
                                                        const std::string& adUnit) {
    LoadPlugins("rewarded video", appKey, adUnit);
}

bool IronSrcWrapper::ContainsAdUnit(const std::string& adUnit) {
    const auto& units = State().loadedAdUnits;
    return std::find(units.begin(), units.end(), adUnit) != units.end();
}

void IronSrcWrapper::SetConsent(bool consent) {
    sdk::mediation::IronSource::Agent().SetConsent(consent);
}

bool IronSrcWrapper::IsSdkInitialized() {
    return State().isInit;
}

void IronSrcWrapper::AppPause(bool pauseStatus) {
    sdk::mediation::IronSource::Agent().OnApplicationPause(pauseStatus);
}

}  // namespace Zest::Ads::IronSrcMediation
