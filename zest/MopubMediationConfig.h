#pragma once
// Settings of an alternative mediation network; kept in the asset, not used by this build.
#include "zest/PlatformSpecificString.h"
#include "zest/ads/AdUnits.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Zest {

class MopubMediationConfig {
public:
    Ads::AdUnits iOSAdUnits;
    Ads::AdUnits AndroidAdUnits;
    std::string AppLovinSDKKey;
    PlatformSpecificString TapjoySdkKey;
};

void to_json(nlohmann::json& json, const MopubMediationConfig& config);
void from_json(const nlohmann::json& json, MopubMediationConfig& config);

}  // namespace Zest
