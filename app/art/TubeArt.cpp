/*
 * Paints the glass tube's parts with cairo and turns them into cached textures and sprites. The
 * painters work in world units with y down, and one lookup ties a part to its key name, size,
 * pivot and painter. Draw() rounds the size to whole pixels, scales the context and runs the
 * painter inside the cache's callback. Sprite() adds the pivot to that texture, while Paint() runs
 * the same painter straight on a caller's context.
 */
#include "app/art/TubeArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/art/ArtCache.h"
#include "app/art/Palette.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"

namespace app::art {

namespace {

using engine::CairoArt;
using engine::Color;

constexpr double Pi = engine::Mathf::PI;

// All parts are drawn in world units: the context is scaled by pixels per unit first.
void DrawBody(cairo_t* cr) {
    const double w = TubeArt::Width, t = TubeArt::Wall;
    cairo_rectangle(cr, t, 0, w - 2 * t, 1);
    CairoArt::Fill(cr, Palette::TubeGlassFill);
    cairo_rectangle(cr, 0, 0, t, 1);
    cairo_rectangle(cr, w - t, 0, t, 1);
    CairoArt::Fill(cr, Palette::TubeGlassRim);
}

void DrawBottom(cairo_t* cr) {
    const double w = TubeArt::Width, t = TubeArt::Wall, r = w / 2;
    // The round's centre is on the texture's top edge, where the body continues it.
    cairo_new_path(cr);
    cairo_arc(cr, r, 0, r - t, 0, Pi);
    cairo_close_path(cr);
    CairoArt::Fill(cr, Palette::TubeGlassFill);
    cairo_new_path(cr);
    // With y down, an arc from 0 to Pi sweeps through the bottom. The second arc runs back along
    // the inner radius, 0.46 against 0.5, so the closed path is a ring as thick as the walls.
    cairo_arc(cr, r, 0, r, 0, Pi);
    cairo_arc_negative(cr, r, 0, r - t, Pi, 0);
    cairo_close_path(cr);
    CairoArt::Fill(cr, Palette::TubeGlassRim);
}

void DrawRim(cairo_t* cr) {
    const float w = TubeArt::RimWidth, h = TubeArt::RimHeight;
    CairoArt::RoundedRectangle(cr, {0, 0, w, h}, h / 2);
    CairoArt::Fill(cr, Palette::TubeGlassRim);
    // A brighter top edge and a faint lower one give the lip some thickness.
    CairoArt::RoundedRectangle(cr, {h * 0.25f, h * 0.12f, w - h * 0.5f, h * 0.22f}, h * 0.11f);
    CairoArt::Fill(cr, Color(1, 1, 1, 0.55f));
    CairoArt::RoundedRectangle(cr, {h * 0.3f, h * 0.72f, w - h * 0.6f, h * 0.14f}, h * 0.07f);
    CairoArt::Fill(cr, Color(0, 0, 0, 0.12f));
}

void DrawHighlight(cairo_t* cr) {
    const double w = TubeArt::Width;
    // A soft vertical stripe left of the middle, and a thin one beside it; rows stay alike.
    auto stripe = [&](double x0, double x1, double alpha) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_rectangle(cr, x0, 0, x1 - x0, 1);
        // The context takes its own reference to the pattern, so ours can be dropped once the fill
        // is done.
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    stripe(w * 0.12, w * 0.3, 0.35);
    stripe(w * 0.33, w * 0.38, 0.2);
}

struct PartInfo {
    const char* name;
    float width, height;  // world units
    engine::Vector2 pivot;
    void (*draw)(cairo_t*);
};

PartInfo Info(TubeArt::Part part) {
    switch (part) {
        case TubeArt::Part::Body:
            return {"body", TubeArt::Width, 1, {0.5f, 0}, DrawBody};
        case TubeArt::Part::Bottom:
            return {"bottom", TubeArt::Width, TubeArt::BottomHeight, {0.5f, 0}, DrawBottom};
        case TubeArt::Part::Rim:
            return {"rim", TubeArt::RimWidth, TubeArt::RimHeight, {0.5f, 0.5f}, DrawRim};
        case TubeArt::Part::Highlight:
            // Served by the return after the switch, which gives the function a result on every
            // path.
            break;
    }
    return {"highlight", TubeArt::Width, 1, {0.5f, 0}, DrawHighlight};
}

}  // namespace

std::shared_ptr<engine::Texture> TubeArt::Draw(Part part, int pixelsPerUnit) {
    const PartInfo info = Info(part);
    const int w = std::max(1, int(std::lround(info.width * pixelsPerUnit)));
    const int h = std::max(1, int(std::lround(info.height * pixelsPerUnit)));
    // The key must name whatever changes the pixels: the part and the scale. The callbacks hold
    // locals by reference, so they have to finish before Draw() returns.
    return ArtCache::Fetch(std::string("tube ") + info.name + " " + std::to_string(pixelsPerUnit), [&] {
        return engine::Texture::FromCairo(w, h, [&](cairo_t* cr) {
            // Scales by the rounded size, not by pixelsPerUnit, so the part reaches the texture's
            // edges. At 64 pixels per unit the rim's height is 8.96, rounds to 9 and gives a y
            // scale of about 64.3.
            cairo_scale(cr, double(w) / info.width, double(h) / info.height);
            info.draw(cr);
        });
    });
}

void TubeArt::Paint(cairo_t* cr, Part part) {
    Info(part).draw(cr);
}

engine::Sprite TubeArt::Sprite(Part part, int pixelsPerUnit) {
    engine::Sprite sprite(Draw(part, pixelsPerUnit), float(pixelsPerUnit));
    sprite.pivot = Info(part).pivot;
    return sprite;
}

}  // namespace app::art
