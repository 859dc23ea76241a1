/*
 * Wraps the cairo calls that build paths, paint them with a colour or gradient, and clear the
 * canvas. A caller adds a shape to the current path, then fills or strokes it; keepPath leaves the
 * path for a further step. The context carries state between calls: the source and the line width
 * stay set afterwards.
 */
#include "engine/render/CairoArt.h"

#include <cairo.h>

#include <algorithm>

namespace engine {

namespace {

void AddStops(cairo_pattern_t* p, const std::vector<CairoArt::Stop>& stops) {
    for (const auto& s : stops)
        cairo_pattern_add_color_stop_rgba(p, Mathf::Clamp01(s.offset), s.color.r, s.color.g, s.color.b,
                                          s.color.a);
}

void FillWith(cairo_t* cr, cairo_pattern_t* p, bool keepPath) {
    cairo_set_source(cr, p);
    if (keepPath)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // cairo_set_source took its own reference, so this gives up the caller's; p must not be used
    // after the call.
    cairo_pattern_destroy(p);
}

}  // namespace

void CairoArt::RoundedRectangle(cairo_t* cr, const Rect& r, float radius) {
    // Limited to half the shorter side so the corners cannot overlap: a 100 by 40 rectangle asked
    // for radius 30 gets 20.
    double rad = std::clamp(double(radius), 0.0, std::min(r.width, r.height) / 2.0);
    double x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
    const double pi = Mathf::PI;
    // Without a new sub-path cairo would draw a line from the previous current point to the first
    // arc. The straight edges come from cairo joining each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - rad, y0 + rad, rad, -pi / 2, 0);
    cairo_arc(cr, x1 - rad, y1 - rad, rad, 0, pi / 2);
    cairo_arc(cr, x0 + rad, y1 - rad, rad, pi / 2, pi);
    cairo_arc(cr, x0 + rad, y0 + rad, rad, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void CairoArt::Circle(cairo_t* cr, Vector2 center, float radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, center.x, center.y, std::max(0.0f, radius), 0, 2 * Mathf::PI);
    cairo_close_path(cr);
}

void CairoArt::SetColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void CairoArt::Fill(cairo_t* cr, Color c, bool keepPath) {
    SetColor(cr, c);
    if (keepPath)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
}

void CairoArt::FillLinear(cairo_t* cr, Vector2 from, Vector2 to, const std::vector<Stop>& stops,
                          bool keepPath) {
    cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    AddStops(p, stops);
    FillWith(cr, p, keepPath);
}

void CairoArt::FillRadial(cairo_t* cr, Vector2 innerCenter, float innerRadius, Vector2 outerCenter,
                          float outerRadius, const std::vector<Stop>& stops, bool keepPath) {
    cairo_pattern_t* p = cairo_pattern_create_radial(innerCenter.x, innerCenter.y, innerRadius, outerCenter.x,
                                                     outerCenter.y, outerRadius);
    AddStops(p, stops);
    FillWith(cr, p, keepPath);
}

void CairoArt::Stroke(cairo_t* cr, Color c, float width, bool keepPath) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    if (keepPath)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

void CairoArt::Clear(cairo_t* cr) {
    // Save and restore confine the CLEAR operator to this paint; otherwise later drawing would
    // erase too.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace engine
