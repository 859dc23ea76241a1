#pragma once
// The description of one ball template, resources/Balls/{skin}/{id}.json: the numbers that place the
// ball in a tube (world units, Euler degrees) and its look. The game reads one per ball id of a skin.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/art/BallLook.h"
#include "engine/core/Math.h"

namespace app::art {

struct BallTemplateDescription {
    float BallHeight = 0.85f;    // distance between two slots
    float BallStartY = 0.5f;     // slot 0 above the box's origin
    float BallDistance = 0.85f;  // pipe height per slot
    engine::Vector3 RotateAxis;  // extra rotation per slot, degrees
    engine::Vector3 ScaleAxis;   // scale taken off per slot
    engine::Vector3 LocalRotation;
    engine::Vector3 LocalScale{0.8f, 0.8f, 0.8f};
    BallLook Look;

    // Throws std::runtime_error with a message naming the source and the bad key.
    static BallTemplateDescription Parse(const std::string& text, const std::string& source = "");
    static BallTemplateDescription FromJson(const nlohmann::json& json, const std::string& source = "");
    nlohmann::ordered_json ToJson() const;
    // The file's text: two-space indentation and a final line break, stable for a given description.
    std::string ToText() const;
};

}  // namespace app::art
