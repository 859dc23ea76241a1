#pragma once
// The mediation network's application key per platform, from the settings asset.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Zest {

class IronSrcMediationConfig {
public:
    std::string IronSourceIOSAppKey;
    std::string IronSourceAndroidAppKey;
};

void to_json(nlohmann::json& json, const IronSrcMediationConfig& config);
void from_json(const nlohmann::json& json, IronSrcMediationConfig& config);

}  // namespace Zest
