/*
 * Turns the service's answer from JSON text into a GameModel; a key that is absent or null leaves
 * its field at the default.
 */
#include "zest/crosspromo/GameModel.h"

#include <stdexcept>

namespace Zest::CrossPromo {

void from_json(const nlohmann::json& json, GameModel& model) {
    // Needed because find on an array or a number just reports nothing found, so such an answer
    // would pass as an empty listing.
    if (!json.is_object()) throw std::invalid_argument("The answer is not a JSON object");
    if (auto it = json.find("promote_assets"); it != json.end() && !it->is_null())
        it->get_to(model.promote_assets);
    if (auto it = json.find("first_time_videos_in_cache"); it != json.end() && !it->is_null())
        it->get_to(model.first_time_videos_in_cache);
    if (auto it = json.find("buffer_videos"); it != json.end() && !it->is_null())
        it->get_to(model.buffer_videos);
}

GameModel GameModel::Parse(const std::string& text) {
    return nlohmann::json::parse(text).get<GameModel>();
}

}  // namespace Zest::CrossPromo
