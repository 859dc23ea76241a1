/*
 * Reads a ball's look from JSON, writes it back, and reduces it to one text key for caching and
 * comparison. Reading throws at the first bad value, so a returned look has a listed style, parsed
 * colours and at most one mark. The name lists serve both directions: reading searches them, and
 * writing picks a shape's name by its enum value. ToJson and Key share ToHex and SymbolName, so
 * both see colours at 8 bits a channel.
 */
#include "app/art/BallLook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace app::art {

namespace {

std::runtime_error LookError(const std::string& what) {
    return std::runtime_error("Ball look: " + what);
}

std::string RequireText(const nlohmann::json& look, const char* key) {
    auto it = look.find(key);
    if (it == look.end()) throw LookError(std::string("\"") + key + "\" is missing");
    if (!it->is_string()) throw LookError(std::string("\"") + key + "\" must be a text");
    return it->get<std::string>();
}

}  // namespace

// The order matters beyond validation: BallSkins::Style indexes this list by skin number, and
// LookFor picks colours by that same number, so index 4 must stay "planet". An entry inserted in
// the middle would shift every later skin.
const std::vector<std::string>& BallLook::Styles() {
    static const std::vector<std::string> styles = {"classic", "pastel", "neon",  "candy",
                                                    "planet",  "gem",    "face",  "fruit",
                                                    "sport",   "marble", "shape", "numeral"};
    return styles;
}

const std::vector<std::string>& BallLook::ShapeNames() {
    static const std::vector<std::string> names = {"circle",  "square", "triangle", "star",
                                                   "diamond", "heart",  "cross",    "hexagon",
                                                   "moon",    "drop",   "bolt",     "ring"};
    return names;
}

engine::Color BallLook::ParseHex(const std::string& text) {
    bool ok = text.size() == 7 && text[0] == '#';
    unsigned value = 0;
    for (std::size_t i = 1; ok && i < text.size(); ++i) {
        char c = text[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        ok = digit >= 0;
        // Each digit moves the earlier ones up four bits: "1A" gives 1, then 1 * 16 + 10 = 26. A
        // bad digit spoils the value, but the throw below discards it.
        value = value * 16 + unsigned(digit);
    }
    if (!ok) throw LookError("\"" + text + "\" is not a colour of the form #RRGGBB");
    return engine::Color::FromHex(value);
}

std::string BallLook::ToHex(engine::Color c) {
    // Clamping keeps each channel to two hex digits, so the text and its terminator fill the 8
    // bytes exactly. 0.5 becomes 127.5, rounds to 128 and prints as 80.
    auto byte = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

std::string BallLook::SymbolName() const {
    switch (symbol) {
        case Symbol::Shape:
            return ShapeNames()[std::size_t(shape)];
        case Symbol::Numeral:
            return std::to_string(numeral);
        case Symbol::None:
            break;
    }
    return "none";
}

BallLook BallLook::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw LookError("\"Look\" must be an object");
    BallLook look;
    look.style = RequireText(json, "style");
    const auto& styles = Styles();
    if (std::find(styles.begin(), styles.end(), look.style) == styles.end())
        throw LookError("unknown style \"" + look.style + "\"");
    look.color = ParseHex(RequireText(json, "color"));
    look.accent = ParseHex(RequireText(json, "accent"));

    std::string symbol = RequireText(json, "symbol");
    const auto& shapes = ShapeNames();
    auto shape = std::find(shapes.begin(), shapes.end(), symbol);
    if (symbol == "none") {
        look.symbol = Symbol::None;
    } else if (shape != shapes.end()) {
        look.symbol = Symbol::Shape;
        // The position in the list is the enum value: "star" is at 3, which is BallShape::Star.
        look.shape = BallShape(shape - shapes.begin());
    } else {
        int n = 0;
        // "12" builds 1, then 12. "07" is accepted as 7 and written back as "7", while "0", "13"
        // and an empty text are rejected.
        bool digits = !symbol.empty() && symbol.size() <= 2;
        for (char c : symbol) {
            digits = digits && c >= '0' && c <= '9';
            n = n * 10 + (c - '0');
        }
        if (!digits || n < 1 || n > 12) throw LookError("unknown symbol \"" + symbol + "\"");
        look.symbol = Symbol::Numeral;
        look.numeral = n;
    }

    if (auto it = json.find("variant"); it != json.end()) {
        if (!it->is_number_integer() || it->get<int>() < 0)
            throw LookError("\"variant\" must be a whole number from 0");
        look.variant = it->get<int>();
    }
    return look;
}

nlohmann::ordered_json BallLook::ToJson() const {
    nlohmann::ordered_json json;
    json["style"] = style;
    json["color"] = ToHex(color);
    json["accent"] = ToHex(accent);
    json["symbol"] = SymbolName();
    json["variant"] = variant;
    return json;
}

// Equality compares this text, so a shape or numeral left set while another symbol is active makes
// no difference.
std::string BallLook::Key() const {
    return style + ' ' + ToHex(color) + ' ' + ToHex(accent) + ' ' + SymbolName() + ' ' +
           std::to_string(variant);
}

}  // namespace app::art
