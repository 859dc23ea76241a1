#pragma once
// One cross-promotion video.
#include "zest/crosspromo/GameToPromote.h"

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Zest::CrossPromo {

class AssetModel {
public:
    std::int32_t id = 0;
    std::string file_path;
    std::string file_url;
    std::string tracking_click;
    std::string tracking_impression;
    GameToPromote game;

    bool operator==(const AssetModel&) const = default;

    // Compact JSON with the keys in field order, as the cached-file record is stored.
    std::string ToJson() const;
    // Empty when the text is not an asset record.
    static std::optional<AssetModel> FromJson(const std::string& text);
};

void to_json(nlohmann::ordered_json& json, const AssetModel& asset);
void from_json(const nlohmann::json& json, AssetModel& asset);

}  // namespace Zest::CrossPromo
