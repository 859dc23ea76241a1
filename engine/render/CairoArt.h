#pragma once
// Small cairo helpers for the art drawn at load (sprites, buttons, icons). Paths add to the
// current path; fills and strokes use it up unless asked to keep it (to stroke a filled shape).
// Colours are straight (not premultiplied), as everywhere in the engine.
#include <vector>

#include "engine/core/Math.h"

typedef struct _cairo cairo_t;

namespace engine {

class CairoArt {
public:
    struct Stop {
        float offset;  // 0..1 along the gradient
        Color color;
    };

    static void RoundedRectangle(cairo_t* cr, const Rect& r, float radius);
    static void Circle(cairo_t* cr, Vector2 center, float radius);

    static void SetColor(cairo_t* cr, Color c);
    static void Fill(cairo_t* cr, Color c, bool keepPath = false);
    // From `from` (first stop) to `to` (last stop).
    static void FillLinear(cairo_t* cr, Vector2 from, Vector2 to, const std::vector<Stop>& stops,
                           bool keepPath = false);
    static void FillLinear(cairo_t* cr, Vector2 from, Vector2 to, Color a, Color b, bool keepPath = false) {
        FillLinear(cr, from, to, {{0, a}, {1, b}}, keepPath);
    }
    // Between an inner circle (often a small off-centre highlight, for gloss) and an outer one.
    static void FillRadial(cairo_t* cr, Vector2 innerCenter, float innerRadius, Vector2 outerCenter,
                           float outerRadius, const std::vector<Stop>& stops, bool keepPath = false);
    static void Stroke(cairo_t* cr, Color c, float width, bool keepPath = false);
    // Clears the whole canvas to transparent.
    static void Clear(cairo_t* cr);
};

}  // namespace engine
