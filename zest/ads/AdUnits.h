#pragma once
// The identifiers of the three ad units a mediation network serves.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Zest::Ads {

class AdUnits {
public:
    std::string BannerAdUnit;
    std::string InterstitialAdUnit;
    std::string RewardedVideoAdUnit;

    AdUnits() = default;
    AdUnits(std::string bannerAdUnit, std::string interstitialAdUnit, std::string rewardedVideoAdUnit);

    bool IsEmpty() const;
    bool operator==(const AdUnits&) const = default;
};

void to_json(nlohmann::json& json, const AdUnits& units);
void from_json(const nlohmann::json& json, AdUnits& units);

}  // namespace Zest::Ads
