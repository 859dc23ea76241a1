#pragma once
// The promoted game of a cross-promotion video.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Zest::CrossPromo {

class GameToPromote {
public:
    std::string name;
    std::int64_t apple_id = 0;
    std::string bundle_id;
    std::string url_scheme;

    bool operator==(const GameToPromote&) const = default;
};

// The stored form keeps the keys in the order of the fields.
void to_json(nlohmann::ordered_json& json, const GameToPromote& game);
// Absent keys keep their empty values, unknown keys are ignored; a key of the wrong type raises.
void from_json(const nlohmann::json& json, GameToPromote& game);

}  // namespace Zest::CrossPromo
