/*
 * Paints three square pictures with cairo and hands them out as textures. The getters go through
 * Draw, which asks ShownArtCache for a key of name and size and, on a miss, scales a new surface
 * so that the unit square fills it and runs the matching painter. Painters lay parts back to
 * front, so their order decides what hides what. Both chests share the shadow, body and lock
 * plate; they differ in the lid, the contents and the height of the lock.
 */
#include "app/art/ChestArt.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "app/art/ShownArtCache.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"

namespace app::art {

namespace {

using engine::CairoArt;
using engine::Color;
using engine::Rect;

constexpr double Pi = engine::Mathf::PI;

// Body of both looks: the lower box with its bands, the top rim and a darker foot.
void PaintBody(cairo_t* cr) {
    // The wood is one flat colour because ClosedWoodPoint (0.34, 0.7) has to land on plain Wood.
    // That point lies between the left band's end at 0.28 and the lock plate's start at 0.41, and
    // between the seams at 0.63 and 0.76; moving any of these can cover it.
    const Rect body{0.1f, 0.5f, 0.8f, 0.38f};
    CairoArt::RoundedRectangle(cr, body, 0.05f);
    CairoArt::Fill(cr, ChestArt::Wood, true);
    CairoArt::Stroke(cr, ChestArt::WoodDark, 0.025f);
    // Planks: two faint seams across the body.
    for (double y : {0.63, 0.76}) {
        cairo_move_to(cr, 0.12, y);
        cairo_line_to(cr, 0.88, y);
    }
    CairoArt::Stroke(cr, ChestArt::WoodDark.WithAlpha(0.45f), 0.012f);
    CairoArt::RoundedRectangle(cr, {0.1f, 0.83f, 0.8f, 0.05f}, 0.025f);
    CairoArt::Fill(cr, ChestArt::WoodDark);
    // Gold bands and corners.
    for (double x : {0.2, 0.72}) {
        cairo_rectangle(cr, x, 0.5, 0.08, 0.38);
        CairoArt::FillLinear(cr, {0, 0.5f}, {0, 0.88f}, ChestArt::Band, ChestArt::BandShade);
    }
    // The rim straddles the body's top edge at 0.5 and comes after the lid, so it hides the joint
    // between the two.
    CairoArt::RoundedRectangle(cr, {0.08f, 0.47f, 0.84f, 0.06f}, 0.03f);
    CairoArt::FillLinear(cr, {0, 0.47f}, {0, 0.53f}, ChestArt::Band, ChestArt::BandShade, true);
    CairoArt::Stroke(cr, ChestArt::BandShade, 0.01f);
}

// The plate runs from `top` to top + 0.2. The keyhole's circle and flared slot share one fill, and
// the slot starts at top + 0.09, inside the circle that reaches top + 0.11, so no gap shows.
void PaintLockPlate(cairo_t* cr, double top) {
    CairoArt::RoundedRectangle(cr, {0.41f, float(top), 0.18f, 0.2f}, 0.04f);
    CairoArt::FillLinear(cr, {0, float(top)}, {0, float(top + 0.2)}, ChestArt::Band, ChestArt::BandShade,
                         true);
    CairoArt::Stroke(cr, ChestArt::BandShade, 0.012f);
    CairoArt::Circle(cr, {0.5f, float(top + 0.08)}, 0.03f);
    cairo_move_to(cr, 0.485, top + 0.09);
    cairo_line_to(cr, 0.515, top + 0.09);
    cairo_line_to(cr, 0.525, top + 0.15);
    cairo_line_to(cr, 0.475, top + 0.15);
    cairo_close_path(cr);
    CairoArt::Fill(cr, ChestArt::WoodDark);
}

// A soft shadow on the ground under the chest.
void PaintShadow(cairo_t* cr) {
    // Cairo fixes points under the transform in force when they are added, so the circle stays an
    // ellipse, 0.84 wide and 0.1 tall, after the restore that precedes the fill.
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.9);
    cairo_scale(cr, 0.42, 0.05);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    CairoArt::Fill(cr, Color(0, 0, 0, 0.28f));
}

}  // namespace

// The lid goes before the body so that the rim covers its lower edge; the lock plate goes last
// because, from 0.4 to 0.6, it bridges both.
void ChestArt::PaintClosedChest(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    PaintShadow(cr);
    // The domed lid.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.1, 0.5);
    cairo_line_to(cr, 0.1, 0.34);
    cairo_curve_to(cr, 0.1, 0.2, 0.22, 0.14, 0.32, 0.14);
    cairo_line_to(cr, 0.68, 0.14);
    cairo_curve_to(cr, 0.78, 0.14, 0.9, 0.2, 0.9, 0.34);
    cairo_line_to(cr, 0.9, 0.5);
    cairo_close_path(cr);
    CairoArt::FillLinear(cr, {0, 0.14f}, {0, 0.5f}, WoodLight, Wood, true);
    CairoArt::Stroke(cr, WoodDark, 0.025f);
    // A gloss along the lid's top.
    cairo_new_path(cr);
    // Round caps add half the line width, so the gloss spans 0.285 to 0.675 and stays between the
    // bands, which leave 0.28 to 0.72 free.
    cairo_move_to(cr, 0.3, 0.2);
    cairo_line_to(cr, 0.66, 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    CairoArt::Stroke(cr, Color(1, 1, 1, 0.22f), 0.03f);
    // These x positions repeat those in PaintBody so that the bands run on from lid to box; change
    // both lists together.
    for (double x : {0.2, 0.72}) {
        cairo_rectangle(cr, x, 0.145, 0.08, 0.355);
        CairoArt::FillLinear(cr, {0, 0.14f}, {0, 0.5f}, Band, BandShade);
    }
    PaintBody(cr);
    PaintLockPlate(cr, 0.4);
    cairo_restore(cr);
}

void ChestArt::PaintOpenChest(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    PaintShadow(cr);
    // The lid thrown back: its inside shows, darker, above the box.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.12, 0.42);
    cairo_line_to(cr, 0.18, 0.1);
    cairo_line_to(cr, 0.82, 0.1);
    cairo_line_to(cr, 0.88, 0.42);
    cairo_close_path(cr);
    CairoArt::FillLinear(cr, {0, 0.1f}, {0, 0.42f}, Wood, WoodDark, true);
    CairoArt::Stroke(cr, WoodDark, 0.025f);
    for (double x : {0.24, 0.68}) {
        cairo_move_to(cr, x - 0.02, 0.42);
        cairo_line_to(cr, x + 0.0, 0.1);
        cairo_line_to(cr, x + 0.08, 0.1);
        cairo_line_to(cr, x + 0.1, 0.42);
        cairo_close_path(cr);
        CairoArt::Fill(cr, BandShade);
    }
    // The open box: a dark inside with a heap of gold catching the light.
    CairoArt::RoundedRectangle(cr, {0.12f, 0.4f, 0.76f, 0.14f}, 0.03f);
    CairoArt::Fill(cr, Palette::Darken(Wood, 0.6f));
    cairo_new_path(cr);
    // The heap's flat base at 0.52 stays hidden, since PaintBody later covers it from the rim's
    // top at 0.47 down.
    cairo_move_to(cr, 0.16, 0.52);
    cairo_curve_to(cr, 0.26, 0.34, 0.4, 0.3, 0.5, 0.32);
    cairo_curve_to(cr, 0.6, 0.3, 0.74, 0.34, 0.84, 0.52);
    cairo_close_path(cr);
    CairoArt::FillRadial(cr, {0.46f, 0.36f}, 0.02f, {0.5f, 0.45f}, 0.36f,
                         {{0, Palette::Lighten(Band, 0.6f)}, {0.45f, Band}, {1, BandShade}});
    for (auto [x, y] : {std::pair{0.34, 0.42}, std::pair{0.5, 0.37}, std::pair{0.64, 0.43}}) {
        CairoArt::Circle(cr, {float(x), float(y)}, 0.045f);
        CairoArt::Fill(cr, Band, true);
        CairoArt::Stroke(cr, BandShade, 0.012f);
    }
    PaintBody(cr);
    PaintLockPlate(cr, 0.46);
    cairo_restore(cr);
}

void ChestArt::PaintBurst(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    // A warm glow under twelve rays, fading toward the edge.
    CairoArt::Circle(cr, {0.5f, 0.5f}, 0.5f);
    CairoArt::FillRadial(cr, {0.5f, 0.5f}, 0, {0.5f, 0.5f}, 0.5f,
                         {{0, Band.WithAlpha(0.75f)}, {0.5f, Band.WithAlpha(0.3f)}, {1, Band.WithAlpha(0)}});
    const int rays = 12;
    for (int k = 0; k < rays; ++k) {
        // A ray every 30 degrees, 6.75 degrees to either side of its axis: 13.5 degrees of light,
        // then 16.5 of gap. The rays gather in one path, so a single gradient fades them all.
        const double a = 2 * Pi * k / rays, w = Pi / rays * 0.45;
        cairo_move_to(cr, 0.5, 0.5);
        cairo_line_to(cr, 0.5 + 0.5 * std::cos(a - w), 0.5 + 0.5 * std::sin(a - w));
        cairo_line_to(cr, 0.5 + 0.5 * std::cos(a + w), 0.5 + 0.5 * std::sin(a + w));
        cairo_close_path(cr);
    }
    CairoArt::FillRadial(cr, {0.5f, 0.5f}, 0.05f, {0.5f, 0.5f}, 0.5f,
                         {{0, Color(1, 1, 1, 0.7f)}, {0.6f, Band.WithAlpha(0.35f)}, {1, Band.WithAlpha(0)}});
    // Sparkles: small four-pointed stars around the middle.
    for (auto [x, y, r] : {std::tuple{0.2, 0.24, 0.05}, std::tuple{0.8, 0.2, 0.04},
                           std::tuple{0.86, 0.66, 0.05}, std::tuple{0.14, 0.72, 0.035}}) {
        // Inner corners at 0.3 r pinch the star; at 0.5 r they would lie on the straight line
        // between two tips and leave a plain diamond.
        cairo_move_to(cr, x, y - r);
        cairo_line_to(cr, x + r * 0.3, y - r * 0.3);
        cairo_line_to(cr, x + r, y);
        cairo_line_to(cr, x + r * 0.3, y + r * 0.3);
        cairo_line_to(cr, x, y + r);
        cairo_line_to(cr, x - r * 0.3, y + r * 0.3);
        cairo_line_to(cr, x - r, y);
        cairo_line_to(cr, x - r * 0.3, y - r * 0.3);
        cairo_close_path(cr);
    }
    CairoArt::Fill(cr, Color::white());
    cairo_restore(cr);
}

namespace {

// The cache is shared with other art, so `name` must be unique in it. At 200 pixels the open chest
// is kept as "chest open 200" and the point (0.5, 0.32) lands on pixel (100, 64).
std::shared_ptr<engine::Texture> Draw(const char* name, int px, void (*paint)(cairo_t*)) {
    return ShownArtCache::Fetch(std::string(name) + " " + std::to_string(px), [&] {
        return engine::Texture::FromCairo(px, px, [&](cairo_t* cr) {
            cairo_scale(cr, px, px);
            paint(cr);
        });
    });
}

}  // namespace

std::shared_ptr<engine::Texture> ChestArt::ClosedChest(int pixelSize) {
    return Draw("chest closed", pixelSize, &ChestArt::PaintClosedChest);
}

std::shared_ptr<engine::Texture> ChestArt::OpenChest(int pixelSize) {
    return Draw("chest open", pixelSize, &ChestArt::PaintOpenChest);
}

std::shared_ptr<engine::Texture> ChestArt::Burst(int pixelSize) {
    return Draw("chest burst", pixelSize, &ChestArt::PaintBurst);
}

}  // namespace app::art
