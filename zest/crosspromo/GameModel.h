#pragma once
// The promotion service's answer: the videos in its order of preference and how many of them the
// download passes visit.
#include "zest/crosspromo/AssetModel.h"

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zest::CrossPromo {

class GameModel {
public:
    std::vector<AssetModel> promote_assets;
    std::int32_t first_time_videos_in_cache = 0;
    std::int32_t buffer_videos = 0;

    // Raises when the text is not a JSON object of this shape.
    static GameModel Parse(const std::string& text);
};

void from_json(const nlohmann::json& json, GameModel& model);

}  // namespace Zest::CrossPromo
