/*
 * Converts the pair of application keys to and from JSON through the free functions nlohmann::json
 * finds by argument type. Both directions must use the same member names, or a written key would
 * not be read back.
 */
#include "zest/IronSrcMediationConfig.h"

#include "base/JsonUtils.h"

namespace Zest {

void to_json(nlohmann::json& json, const IronSrcMediationConfig& config) {
    JsonUtils::WriteMember(json, "IronSourceIOSAppKey", config.IronSourceIOSAppKey);
    JsonUtils::WriteMember(json, "IronSourceAndroidAppKey", config.IronSourceAndroidAppKey);
}

void from_json(const nlohmann::json& json, IronSrcMediationConfig& config) {
    JsonUtils::ExpectObject(json);
    JsonUtils::ReadMember(json, "IronSourceIOSAppKey", config.IronSourceIOSAppKey);
    JsonUtils::ReadMember(json, "IronSourceAndroidAppKey", config.IronSourceAndroidAppKey);
}

}  // namespace Zest
