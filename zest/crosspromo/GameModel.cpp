#include "zest/crosspromo/GameModel.h"

#include <stdexcept>

#include "base/JsonUtils.h"

namespace Zest::CrossPromo {

void from_json(const nlohmann::json& json, GameModel& model) {
    if (!json.is_object()) throw std::invalid_argument("The answer is not a JSON object");
    // Types and ranges checked like every other record: a count of 1e30 is refused, not converted.
    JsonUtils::ReadMember(json, "promote_assets", model.promote_assets);
    JsonUtils::ReadMember(json, "first_time_videos_in_cache", model.first_time_videos_in_cache);
    JsonUtils::ReadMember(json, "buffer_videos", model.buffer_videos);
}

GameModel GameModel::Parse(const std::string& text) {
    return nlohmann::json::parse(text).get<GameModel>();
}

}  // namespace Zest::CrossPromo
