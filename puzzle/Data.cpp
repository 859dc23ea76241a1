/*
 * Converts a level record to and from a JSON object under the keys EmptyBoxes and Boxes, through
 * the hooks nlohmann::json finds by argument-dependent lookup.
 */
#include "puzzle/Data.h"

#include "base/JsonUtils.h"

namespace Zest {

void to_json(nlohmann::json& json, const Data& data) {
    json = nlohmann::json::object();
    JsonUtils::WriteMember(json, "EmptyBoxes", data.EmptyBoxes);
    JsonUtils::WriteMember(json, "Boxes", data.Boxes);
}

void from_json(const nlohmann::json& json, Data& data) {
    JsonUtils::ExpectObject(json);
    JsonUtils::ReadMember(json, "EmptyBoxes", data.EmptyBoxes);
    JsonUtils::ReadMember(json, "Boxes", data.Boxes);
}

}  // namespace Zest
