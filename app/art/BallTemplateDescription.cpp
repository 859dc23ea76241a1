/*
 * Converts a ball template description between JSON text and its struct, checking every field on
 * the way in. Parse turns text into a JSON value and hands it to FromJson, which pulls each field
 * through a Reader that throws with the source's name on the first missing or malformed one. The
 * look is delegated to BallLook in both directions. On the way out, ToJson fixes the key order and
 * shortens the floats, and ToText lays that result out as lines.
 */
#include "app/art/BallTemplateDescription.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace app::art {

namespace {

// Holds references only, so the JSON value and the source name must outlive it; here it lives
// within a single Parse or FromJson call.
class Reader {
public:
    Reader(const nlohmann::json& json, const std::string& source) : json_(json), source_(source) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("Ball template" + (source_.empty() ? std::string() : " " + source_) + ": " +
                                 what);
    }

    // Fail never returns, so the iterator is dereferenced only when the key was found.
    const nlohmann::json& Require(const char* key) const {
        auto it = json_.find(key);
        if (it == json_.end()) Fail(std::string("\"") + key + "\" is missing");
        return *it;
    }

    float Number(const char* key) const {
        const auto& v = Require(key);
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            Fail(std::string("\"") + key + "\" must be a number");
        return v.get<float>();
    }

    float Positive(const char* key) const {
        float v = Number(key);
        if (v <= 0) Fail(std::string("\"") + key + "\" must be above 0");
        return v;
    }

    engine::Vector3 Vector(const char* key) const {
        const auto& v = Require(key);
        bool ok = v.is_array() && v.size() == 3;
        // The size is checked first because indexing a const array past its end is undefined; ok
        // then stops the loop at the first bad element.
        for (std::size_t i = 0; ok && i < 3; ++i) ok = v[i].is_number() && std::isfinite(v[i].get<double>());
        if (!ok) Fail(std::string("\"") + key + "\" must be a list of three numbers");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

private:
    const nlohmann::json& json_;
    const std::string& source_;
};

// The float's shortest text as a double, so 0.85f is written "0.85" and reads back as the same float.
double Tidy(float v) {
    char text[32];
    // to_chars writes no terminator, so the string is built from the range up to end. Widening
    // 0.85f directly would print 0.8500000238418579.
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

nlohmann::ordered_json VectorJson(engine::Vector3 v) {
    return nlohmann::ordered_json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)});
}

}  // namespace

BallTemplateDescription BallTemplateDescription::Parse(const std::string& text, const std::string& source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The reader is used only for its message prefix here, as parsing left no usable value.
        Reader(json, source).Fail(std::string("not valid JSON (") + e.what() + ")");
    }
    return FromJson(json, source);
}

BallTemplateDescription BallTemplateDescription::FromJson(const nlohmann::json& json,
                                                          const std::string& source) {
    Reader in(json, source);
    if (!json.is_object()) in.Fail("the description must be a JSON object");
    BallTemplateDescription d;
    d.BallHeight = in.Positive("BallHeight");
    d.BallStartY = in.Number("BallStartY");
    d.BallDistance = in.Positive("BallDistance");
    d.RotateAxis = in.Vector("RotateAxis");
    d.ScaleAxis = in.Vector("ScaleAxis");
    d.LocalRotation = in.Vector("LocalRotation");
    d.LocalScale = in.Vector("LocalScale");
    // BallLook's errors don't know the source, so they are rethrown with it in front: a bad style
    // in x reads "Ball template x: Ball look: unknown style ...".
    try {
        d.Look = BallLook::FromJson(in.Require("Look"));
    } catch (const std::runtime_error& e) {
        in.Fail(e.what());
    }
    return d;
}

nlohmann::ordered_json BallTemplateDescription::ToJson() const {
    nlohmann::ordered_json json;
    json["BallHeight"] = Tidy(BallHeight);
    json["BallStartY"] = Tidy(BallStartY);
    json["BallDistance"] = Tidy(BallDistance);
    json["RotateAxis"] = VectorJson(RotateAxis);
    json["ScaleAxis"] = VectorJson(ScaleAxis);
    json["LocalRotation"] = VectorJson(LocalRotation);
    json["LocalScale"] = VectorJson(LocalScale);
    json["Look"] = Look.ToJson();
    return json;
}

std::string BallTemplateDescription::ToText() const {
    // One key a line, lists on one line: easy to read and to compare in a review.
    auto compact = [](const nlohmann::ordered_json& v) {
        if (!v.is_array()) return v.dump();
        std::string text = "[";
        for (std::size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + v[i].dump();
        return text + "]";
    };
    std::string text = "{\n";
    // Kept in a named variable because items() only refers to the object; iterating over a
    // temporary would leave it dangling.
    const nlohmann::ordered_json json = ToJson();
    std::size_t n = 0;
    for (const auto& [key, value] : json.items()) {
        text += "  " + nlohmann::ordered_json(key).dump() + ": ";
        // Only one level of nesting is spread over lines, which suits Look; an object inside it
        // would be dumped on one line.
        if (value.is_object()) {
            text += "{\n";
            std::size_t m = 0;
            for (const auto& [k, v] : value.items())
                text += "    " + nlohmann::ordered_json(k).dump() + ": " + compact(v) +
                        (++m < value.size() ? ",\n" : "\n");
            text += "  }";
        } else {
            text += compact(value);
        }
        // The counter rises once per key, so the last one gets no comma: with 8 keys, the eighth
        // compares 8 < 8 and ends with a bare newline.
        text += ++n < json.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

}  // namespace app::art
