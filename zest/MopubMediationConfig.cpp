/*
 * Converts these mediation settings to and from JSON, member by member, with the same names in
 * both directions.
 */
#include "zest/MopubMediationConfig.h"

#include "base/JsonUtils.h"

namespace Zest {

void to_json(nlohmann::json& json, const MopubMediationConfig& config) {
    JsonUtils::WriteMember(json, "iOSAdUnits", config.iOSAdUnits);
    JsonUtils::WriteMember(json, "AndroidAdUnits", config.AndroidAdUnits);
    JsonUtils::WriteMember(json, "AppLovinSDKKey", config.AppLovinSDKKey);
    // Unlike AppLovinSDKKey, a single string, this is a pair with an android and an ios text.
    JsonUtils::WriteMember(json, "TapjoySdkKey", config.TapjoySdkKey);
}

void from_json(const nlohmann::json& json, MopubMediationConfig& config) {
    JsonUtils::ExpectObject(json);
    JsonUtils::ReadMember(json, "iOSAdUnits", config.iOSAdUnits);
    JsonUtils::ReadMember(json, "AndroidAdUnits", config.AndroidAdUnits);
    JsonUtils::ReadMember(json, "AppLovinSDKKey", config.AppLovinSDKKey);
    JsonUtils::ReadMember(json, "TapjoySdkKey", config.TapjoySdkKey);
}

}  // namespace Zest
