#pragma once
// How one ball looks: the theme it is drawn in, its colours and an optional mark. Read from the "Look"
// object of a ball template description and drawn by BallArt.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace app::art {

// White marks for players who cannot tell the colours apart, one per ball id.
enum class BallShape {
    Circle,
    Square,
    Triangle,
    Star,
    Diamond,
    Heart,
    Cross,
    Hexagon,
    Moon,
    Drop,
    Bolt,
    Ring
};

struct BallLook {
    enum class Symbol { None, Shape, Numeral };

    std::string style = "classic";  // one of Styles()
    engine::Color color;            // the ball's own colour, the one players sort by
    engine::Color accent;           // the theme's second colour: stripes, seams, features, the mark
    Symbol symbol = Symbol::None;
    BallShape shape = BallShape::Circle;  // with Symbol::Shape
    int numeral = 0;                      // 1..12 with Symbol::Numeral
    int variant = 0;                      // the theme's pattern: expression, fruit, sport, swirl...

    static const std::vector<std::string>& Styles();
    static const std::vector<std::string>& ShapeNames();  // in BallShape order

    // "none", a shape name or the numeral.
    std::string SymbolName() const;
    // Throws std::runtime_error naming the bad key.
    static BallLook FromJson(const nlohmann::json& look);
    nlohmann::ordered_json ToJson() const;
    // Identifies the drawing, for caches.
    std::string Key() const;

    bool operator==(const BallLook& other) const { return Key() == other.Key(); }

    static engine::Color ParseHex(const std::string& text);  // "#RRGGBB"; throws
    static std::string ToHex(engine::Color c);
};

}  // namespace app::art
