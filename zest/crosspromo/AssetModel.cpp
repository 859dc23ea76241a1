/*
 * Converts an asset record to and from JSON through the library's to_json and from_json hooks,
 * which ToJson and FromJson reach by conversion; the nested game goes through its own.
 */
#include "zest/crosspromo/AssetModel.h"

#include "base/JsonUtils.h"

namespace Zest::CrossPromo {

void to_json(nlohmann::ordered_json& json, const AssetModel& asset) {
    json = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so the order of these assignments is the order in the
    // stored text.
    json["id"] = asset.id;
    json["file_path"] = asset.file_path;
    json["file_url"] = asset.file_url;
    json["tracking_click"] = asset.tracking_click;
    json["tracking_impression"] = asset.tracking_impression;
    json["game"] = asset.game;
}

void from_json(const nlohmann::json& json, AssetModel& asset) {
    if (!json.is_object()) throw std::invalid_argument("asset is not an object");
    JsonUtils::ReadMember(json, "id", asset.id);
    JsonUtils::ReadMember(json, "file_path", asset.file_path);
    JsonUtils::ReadMember(json, "file_url", asset.file_url);
    JsonUtils::ReadMember(json, "tracking_click", asset.tracking_click);
    JsonUtils::ReadMember(json, "tracking_impression", asset.tracking_impression);
    JsonUtils::ReadMember(json, "game", asset.game);
}

std::string AssetModel::ToJson() const {
    return nlohmann::ordered_json(*this).dump();
}

std::optional<AssetModel> AssetModel::FromJson(const std::string& text) {
    try {
        // Both steps can throw: broken text fails in parse, while "[]" parses but is rejected by
        // from_json as no object. Either way the caller gets an empty result.
        return nlohmann::json::parse(text).get<AssetModel>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace Zest::CrossPromo
