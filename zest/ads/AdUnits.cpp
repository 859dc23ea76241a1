/*
 * Builds sets of ad unit identifiers and converts them to and from JSON. The nlohmann library
 * finds the two free functions by argument-dependent lookup, so they must stay in the namespace of
 * the class. Both use the same three keys, so renaming one in the writer means renaming it in the
 * reader.
 */
#include "zest/ads/AdUnits.h"

#include "base/JsonUtils.h"

#include <utility>

namespace Zest::Ads {

AdUnits::AdUnits(std::string bannerAdUnit, std::string interstitialAdUnit, std::string rewardedVideoAdUnit)
    : BannerAdUnit(std::move(bannerAdUnit)),
      InterstitialAdUnit(std::move(interstitialAdUnit)),
      RewardedVideoAdUnit(std::move(rewardedVideoAdUnit)) {}

// One filled identifier is enough to make the set non-empty.
bool AdUnits::IsEmpty() const {
    return BannerAdUnit.empty() && InterstitialAdUnit.empty() && RewardedVideoAdUnit.empty();
}

void to_json(nlohmann::json& json, const AdUnits& units) {
    JsonUtils::WriteMember(json, "BannerAdUnit", units.BannerAdUnit);
    JsonUtils::WriteMember(json, "InterstitialAdUnit", units.InterstitialAdUnit);
    JsonUtils::WriteMember(json, "RewardedVideoAdUnit", units.RewardedVideoAdUnit);
}

void from_json(const nlohmann::json& json, AdUnits& units) {
    JsonUtils::ExpectObject(json);
    JsonUtils::ReadMember(json, "BannerAdUnit", units.BannerAdUnit);
    JsonUtils::ReadMember(json, "InterstitialAdUnit", units.InterstitialAdUnit);
    JsonUtils::ReadMember(json, "RewardedVideoAdUnit", units.RewardedVideoAdUnit);
}

}  // namespace Zest::Ads
