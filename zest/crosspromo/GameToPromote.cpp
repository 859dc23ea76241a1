#include "zest/crosspromo/GameToPromote.h"

namespace Zest::CrossPromo {

namespace {

template <typename T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    auto it = json.find(key);
    if (it != json.end() && !it->is_null()) it->get_to(field);
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const GameToPromote& game) {
    json = nlohmann::ordered_json::object();
    json["name"] = game.name;
    json["apple_id"] = game.apple_id;
    json["bundle_id"] = game.bundle_id;
    json["url_scheme"] = game.url_scheme;
}

void from_json(const nlohmann::json& json, GameToPromote& game) {
    if (!json.is_object()) throw std::invalid_argument("game is not an object");
    Read(json, "name", game.name);
    Read(json, "apple_id", game.apple_id);
    Read(json, "bundle_id", game.bundle_id);
    Read(json, "url_scheme", game.url_scheme);
}

}  // namespace Zest::CrossPromo
