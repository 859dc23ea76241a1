/*
 * Converts the promoted game to and from JSON under the same four keys, so a stored record can be
 * read back into an equal object.
 */
#include "zest/crosspromo/GameToPromote.h"

#include "base/JsonUtils.h"

namespace Zest::CrossPromo {

void to_json(nlohmann::ordered_json& json, const GameToPromote& game) {
    // An ordered object keeps insertion order, so the order of these assignments is the order of
    // the stored text.
    json = nlohmann::ordered_json::object();
    json["name"] = game.name;
    json["apple_id"] = game.apple_id;
    json["bundle_id"] = game.bundle_id;
    json["url_scheme"] = game.url_scheme;
}

void from_json(const nlohmann::json& json, GameToPromote& game) {
    if (!json.is_object()) throw std::invalid_argument("game is not an object");
    JsonUtils::ReadMember(json, "name", game.name);
    JsonUtils::ReadMember(json, "apple_id", game.apple_id);
    JsonUtils::ReadMember(json, "bundle_id", game.bundle_id);
    JsonUtils::ReadMember(json, "url_scheme", game.url_scheme);
}

}  // namespace Zest::CrossPromo
