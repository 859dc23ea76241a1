#include "app/art/BallArt.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "app/art/ArtCache.h"
#include "app/art/Palette.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"

namespace app::art {

namespace {

using engine::CairoArt;
using engine::Color;

// Coordinates run from 0 to 1 with y pointing down, so a positive angle turns clockwise on screen:
// 90 * Deg points to the bottom of the ball and 270 * Deg to the top.
constexpr double Pi = engine::Mathf::PI;
constexpr double Deg = Pi / 180.0;
constexpr double Cx = 0.5, Cy = 0.5;

// Everything below keeps clear of the sample point (0.24, 0.5): patterns, features and marks stay
// outside a small circle around it, and the shading is flat there.

enum class BodyKind { Round, Lemon, Pear };

// The radius sets the outline only for round bodies. The lemon and pear have fixed outlines in
// BodyPath, and ShadeRadius gives them another radius for the light.
struct Body {
    double r = BallArt::Radius;
    BodyKind kind = BodyKind::Round;
};

void SetColor(cairo_t* cr, Color c) {
    CairoArt::SetColor(cr, c);
}

void Disc(cairo_t* cr, double x, double y, double r, Color c) {
    CairoArt::Circle(cr, {float(x), float(y)}, float(r));
    CairoArt::Fill(cr, c);
}

// Adds the outline to the current path and leaves the filling to the caller, so several ellipses
// can share one fill. The scale is undone before returning, since cairo keeps points already added
// and a later stroke then gets an even pen. Both radii must be non-zero, or cairo rejects the
// matrix and the context stays in error.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Adds to whatever path is pending and strokes it all, so the path should be empty on entry; the
// stroke then clears it. The ends take the line cap last set on the context.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Uses up the current path: a shape that needs two strokes, or a stroke after a plain cairo fill,
// has to be built again.
void Stroke(cairo_t* cr, Color c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Regular polygon, first vertex at `start` radians.
void Polygon(cairo_t* cr, double x, double y, double r, int n, double start) {
    // After this call there is no current point, so the first cairo_line_to acts as a move and no
    // edge runs in from an earlier shape.
    cairo_new_sub_path(cr);
    for (int k = 0; k < n; ++k) {
        double a = start + 2 * Pi * k / n;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Walks 2 * points corners at equal angles, switching between the two radii. Five points give ten
// corners 36 degrees apart, and a start of -Pi / 2 puts the first outer tip at the top.
void StarPath(cairo_t* cr, double x, double y, double outer, double inner, int points, double start) {
    cairo_new_sub_path(cr);
    for (int k = 0; k < 2 * points; ++k) {
        double a = start + Pi * k / points;
        double r = k % 2 == 0 ? outer : inner;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Four curves, the right half mirroring the left. The heart reaches s to either side of x, its tip
// lies 0.9 * s below y and its notch 0.45 * s above, so s is half the width. Only the path is
// made, which lets Face fill two hearts at once.
void HeartPath(cairo_t* cr, double x, double y, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + 0.9 * s);
    cairo_curve_to(cr, x - 0.2 * s, y + 0.65 * s, x - 1.0 * s, y + 0.25 * s, x - 1.0 * s, y - 0.3 * s);
    cairo_curve_to(cr, x - 1.0 * s, y - 0.85 * s, x - 0.25 * s, y - 1.0 * s, x, y - 0.45 * s);
    cairo_curve_to(cr, x + 0.25 * s, y - 1.0 * s, x + 1.0 * s, y - 0.85 * s, x + 1.0 * s, y - 0.3 * s);
    cairo_curve_to(cr, x + 1.0 * s, y + 0.25 * s, x + 0.2 * s, y + 0.65 * s, x, y + 0.9 * s);
    cairo_close_path(cr);
}

// A 4-pointed twinkle.
void Sparkle(cairo_t* cr, double x, double y, double s, Color c) {
    StarPath(cr, x, y, s, s * 0.28, 4, -Pi / 2);
    CairoArt::Fill(cr, c);
}

// Small deterministic noise for textures (kiwi fuzz, speckles): same look on every run.
class Noise {
public:
    // The arithmetic is unsigned and wraps at 32 bits by definition, so a seed gives the same
    // sequence on every platform.
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    // Returns a value from 0 up to but not including 1: the low 8 bits, the weakest of such a
    // generator, are dropped and the other 24 are divided by 2^24. Every call moves the state on,
    // so adding or removing one shifts all the later values and changes the picture.
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return double(state_ >> 8) / double(1u << 24);
    }

private:
    std::uint32_t state_;
};

// Compares squared distances, which saves a square root. A point exactly at the clearance counts
// as outside, and the clearance is measured from the given point, so callers add the size of what
// they draw there.
bool NearSample(double x, double y, double clearance) {
    double dx = x - BallArt::ColorSamplePoint.x, dy = y - BallArt::ColorSamplePoint.y;
    return dx * dx + dy * dy < clearance * clearance;
}

// ---------------------------------------------------------------------------------------------
// Bodies

Body BodyOf(const BallLook& look) {
    // Smaller bodies leave room for what is drawn around them. A ringed planet shrinks to 0.36
    // because its ring reaches 0.47 plus half a 0.05 pen, which is 0.495, just inside the square.
    // Neon stops at 0.40 so that its glow can fade out by 0.5. A style not named here keeps the
    // default radius.
    Body b;
    const int v = look.variant;
    if (look.style == "neon") b.r = 0.40;
    if (look.style == "planet") b.r = v % 4 == 0 ? 0.36 : 0.44;
    if (look.style == "fruit") {
        b.r = 0.42;  // room for stems and leaves
        if (v == 3) b.kind = BodyKind::Lemon;
        if (v == 10) b.kind = BodyKind::Pear;
    }
    return b;
}

// Only adds the outline. Paint calls it separately for the fill, the clip and the edge line,
// because each of those uses the path up; sharing this function keeps the three in register.
void BodyPath(cairo_t* cr, const Body& b) {
    switch (b.kind) {
        case BodyKind::Round:
            CairoArt::Circle(cr, {float(Cx), float(Cy)}, float(b.r));
            break;
        case BodyKind::Lemon:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0.04, 0.5);
            cairo_curve_to(cr, 0.08, 0.26, 0.28, 0.12, 0.5, 0.12);
            cairo_curve_to(cr, 0.72, 0.12, 0.92, 0.26, 0.96, 0.5);
            cairo_curve_to(cr, 0.92, 0.74, 0.72, 0.88, 0.5, 0.88);
            cairo_curve_to(cr, 0.28, 0.88, 0.08, 0.74, 0.04, 0.5);
            cairo_close_path(cr);
            break;
        case BodyKind::Pear:
            cairo_new_sub_path(cr);
            // The belly runs clockwise through the bottom, from the lower right shoulder at
            // (0.794, 0.45) round to (0.206, 0.45). The next curve leads to (0.303, 0.315), which
            // is where the upper arc starts at 170 degrees. Moving either circle means recomputing
            // these joints, or the outline gets a kink.
            cairo_arc(cr, 0.5, 0.62, 0.34, -30 * Deg, 210 * Deg);
            cairo_curve_to(cr, 0.25, 0.40, 0.30, 0.36, 0.303, 0.315);
            cairo_arc(cr, 0.5, 0.28, 0.2, 170 * Deg, 370 * Deg);
            cairo_curve_to(cr, 0.70, 0.36, 0.75, 0.40, 0.794, 0.45);
            cairo_close_path(cr);
            break;
    }
}

// Shading is laid over a round ball even for the odd fruit shapes; they are clipped to their outline.
double ShadeRadius(const Body& b) {
    // The radius of 0.42 that fruit gets is passed over for the lemon and pear, whose outlines
    // reach 0.46 from the centre.
    return b.kind == BodyKind::Round ? b.r : BallArt::Radius;
}

// ---------------------------------------------------------------------------------------------
// Shading

struct Finish {
    float light = 0.45f;    // white at the lit side
    float dark = 0.32f;     // black at the far rim
    float specular = 0.9f;  // the glossy highlight
    float bounce = 0.18f;   // light thrown back at the lower right
};

// The values are opacities from 0 to 1. A braced assignment replaces all four, while faces and
// fruit lower only the highlight and keep the other defaults. Neon sets dark and bounce to 0,
// which makes its rim shadow fully clear and skips the bounce arc.
Finish FinishOf(const BallLook& look) {
    Finish f;
    if (look.style == "pastel") f = {0.30f, 0.16f, 0.6f, 0.22f};
    if (look.style == "neon") f = {0.35f, 0.0f, 0.8f, 0.0f};
    if (look.style == "gem") f = {0.2f, 0.22f, 0.95f, 0.1f};
    if (look.style == "marble") f = {0.5f, 0.3f, 1.0f, 0.35f};
    if (look.style == "face" || look.style == "fruit") f.specular = 0.75f;
    return f;
}

// Needs the body's clip to be in force, because cairo_paint covers the whole clip area and a
// gradient carries its last colour on beyond its outer circle.
void Shade(cairo_t* cr, const Body& body, const Finish& f) {
    const double r = ShadeRadius(body);
    // Light from the upper left; the middle band (where the sample point lies) keeps the flat colour.
    cairo_pattern_t* light = cairo_pattern_create_radial(Cx - 0.3 * r, Cy - 0.43 * r, 0, Cx, Cy, r);
    cairo_pattern_add_color_stop_rgba(light, 0.0, 1, 1, 1, f.light);
    // Between the stops at 0.3 and 0.74 both colours have zero opacity, so nothing is added there.
    // With r = 0.44 the sample point falls at about 0.49 along this gradient, and with the
    // smallest body, r = 0.36, at about 0.63, so both stay in the clear band.
    cairo_pattern_add_color_stop_rgba(light, 0.3, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(light, 0.74, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(light, 1.0, 0, 0, 0, f.dark);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    // The context holds its own reference to the source, so ours can be dropped as soon as the
    // painting is done; without this the pattern would leak.
    cairo_pattern_destroy(light);

    // Soft shadow all round the rim.
    cairo_pattern_t* rim = cairo_pattern_create_radial(Cx, Cy, 0.8 * r, Cx, Cy, r);
    // Clear up to 0.8 * r, which is 0.288 for the smallest body, while the sample point is 0.26
    // from the centre. A body under a radius of 0.325 would bring this shadow onto it.
    cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, f.dark * 0.7);
    cairo_set_source(cr, rim);
    cairo_paint(cr);
    cairo_pattern_destroy(rim);

    if (f.bounce > 0) {
        // An arc adds a line from any current point to its start, so the path is emptied first.
        // The angles from 15 to 75 degrees lie at the lower right because y points down.
        cairo_new_path(cr);
        cairo_arc(cr, Cx, Cy, 0.84 * r, 15 * Deg, 75 * Deg);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Stroke(cr, Color(1, 1, 1, f.bounce), 0.07 * r);
    }
}

void Specular(cairo_t* cr, const Body& body, const Finish& f) {
    const double r = ShadeRadius(body);
    const double x = Cx - 0.32 * r, y = Cy - 0.5 * r;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -35 * Deg);
    cairo_scale(cr, 0.3 * r, 0.17 * r);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, f.specular);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, f.specular * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    // Cairo fixes a pattern to the matrix in force when it becomes the source, so this must happen
    // before the restore; afterwards the gradient would no longer be squeezed into the oval.
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    Disc(cr, x + 0.2 * r, y + 0.08 * r, 0.05 * r, Color(1, 1, 1, f.specular));
}

// ---------------------------------------------------------------------------------------------
// Themes: drawn over the flat body, clipped to it, before the shading.

void Candy(cairo_t* cr, const BallLook& look) {
    // Diagonal stripes, phased so the sample point sits in the middle of a gap.
    const double period = 0.22, width = 0.1;
    // The sample point's position across the stripes. It lies level with the centre, so only its x
    // offset counts: -0.26 * cos 45 degrees = -0.184. The two nearest stripe centres then fall at
    // -0.294 and -0.074, and with half a width of 0.05 their edges stay 0.06 away on both sides.
    const double sampleU = (BallArt::ColorSamplePoint.x - Cx) * std::cos(Pi / 4);
    cairo_save(cr);
    cairo_translate(cr, Cx, Cy);
    cairo_rotate(cr, Pi / 4);
    // Nine stripes span from about -0.95 to 0.81 across the centre, more than the ball's width,
    // and the clip trims the rest. They share one path and one fill.
    for (int k = -4; k <= 4; ++k) {
        double c = sampleU + period / 2 + k * period;
        cairo_rectangle(cr, c - width / 2, -0.8, width, 1.6);
    }
    CairoArt::Fill(cr, look.accent);
    cairo_restore(cr);
}

// Called twice by Paint. The first call draws the whole ring before the body, which then covers
// the far side; the second draws only the near half over the finished ball.
void PlanetRing(cairo_t* cr, const BallLook& look, bool frontHalf) {
    // Always tipped down to the left, so the ring passes behind the ball at the sample point.
    const double tilt = (look.variant / 4 == 1 ? -9 : look.variant / 4 == 2 ? -22 : -16) * Deg;
    Color ring = Palette::Lighten(look.color, 0.45f);
    cairo_save(cr);
    cairo_translate(cr, Cx, Cy);
    cairo_rotate(cr, tilt);
    if (frontHalf) {
        // Keeps the lower half in the ring's own tilted axes. At a tilt of -16 degrees the sample
        // point lies at about (-0.25, -0.07) in these axes, above the cut, so the near half can't
        // cross it.
        cairo_rectangle(cr, -1, 0, 2, 1);
        cairo_clip(cr);
    }
    // The circle is squashed into an ellipse only while the path is built. Stroking inside the
    // scale would squash the pen too and make the ring thick at the ends and thin in front.
    cairo_save(cr);
    cairo_scale(cr, 0.47, 0.11);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    Stroke(cr, ring.WithAlpha(0.95f), 0.05);
    // The first stroke used up the path, so the same ellipse is made again for the thin dark line
    // along the ring's middle.
    cairo_save(cr);
    cairo_scale(cr, 0.47, 0.11);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    Stroke(cr, Palette::Darken(look.color, 0.3f).WithAlpha(0.6f), 0.008);
    cairo_restore(cr);
}

// The variant is split in two: the remainder by 4 picks the pattern and the quotient its
// variation. Variant 6, for instance, is pattern 2 turned upside down. Quotient 2 leaves the
// pattern upright and gets a small moon in Paint.
void Planet(cairo_t* cr, const BallLook& look) {
    const int pattern = look.variant % 4;
    cairo_save(cr);
    // Later variants mirror the pattern top to bottom; the sample point sits on the mirror line.
    if (look.variant / 4 == 1) {
        // Together these two map y to 1 - y, so 0.5 stays put and a band at 0.28 moves to 0.72.
        cairo_translate(cr, 0, 1);
        cairo_scale(cr, 1, -1);
    }
    const Color band = look.accent;
    switch (pattern) {
        case 0:  // ringed: two thin bands
            cairo_rectangle(cr, 0, 0.31, 1, 0.045);
            cairo_rectangle(cr, 0, 0.66, 1, 0.035);
            CairoArt::Fill(cr, band.WithAlpha(0.8f));
            break;
        case 1: {  // gas giant: wavy bands and a storm
            // Tops and heights of the bands. The second ends near 0.35 and the third starts at
            // 0.64, so with waves of 0.012 the middle stays free, mirrored or not.
            const double ys[] = {0.16, 0.28, 0.64, 0.76};
            const double hs[] = {0.05, 0.07, 0.08, 0.05};
            for (int k = 0; k < 4; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, ys[k]);
                for (int s = 1; s <= 20; ++s) {
                    double x = s / 20.0;
                    cairo_line_to(cr, x, ys[k] + 0.012 * std::sin(x * 14 + k));
                }
                // The lower edge is traced back from right to left so that the outline closes
                // without crossing itself. Its wave is one radian out of step with the upper edge,
                // which makes the band swell and narrow.
                for (int s = 20; s >= 0; --s) {
                    double x = s / 20.0;
                    cairo_line_to(cr, x, ys[k] + hs[k] + 0.012 * std::sin(x * 14 + k + 1));
                }
                cairo_close_path(cr);
                CairoArt::Fill(cr, k % 2 ? band : band.WithAlpha(0.65f));
            }
            Ellipse(cr, 0.63, 0.69, 0.08, 0.045);
            CairoArt::Fill(cr, Palette::Darken(band, 0.2f));
            break;
        }
        case 2: {  // cratered moon
            // Centre x, centre y and radius. The closest rim to the sample point, that of the
            // fourth crater, is still about 0.24 away.
            const double craters[][3] = {{0.62, 0.28, 0.07},
                                         {0.72, 0.58, 0.09},
                                         {0.46, 0.76, 0.06},
                                         {0.36, 0.24, 0.05},
                                         {0.56, 0.47, 0.04}};
            for (const auto& c : craters) {
                Disc(cr, c[0], c[1], c[2], band);
                cairo_new_path(cr);
                // From 200 to 340 degrees the arc passes over the top, which shades the upper
                // inner wall. The pen is a quarter of the crater's radius, so small craters get a
                // finer shadow.
                cairo_arc(cr, c[0], c[1], c[2] * 0.85, 200 * Deg, 340 * Deg);
                Stroke(cr, Palette::Darken(band, 0.3f), c[2] * 0.25);
            }
            break;
        }
        default: {  // land and sea, with a polar cap
            cairo_new_path(cr);
            cairo_move_to(cr, 0.52, 0.2);
            cairo_curve_to(cr, 0.66, 0.14, 0.8, 0.26, 0.74, 0.38);
            cairo_curve_to(cr, 0.7, 0.46, 0.6, 0.42, 0.55, 0.38);
            cairo_curve_to(cr, 0.46, 0.32, 0.42, 0.24, 0.52, 0.2);
            cairo_close_path(cr);
            cairo_move_to(cr, 0.6, 0.56);
            cairo_curve_to(cr, 0.72, 0.52, 0.86, 0.6, 0.8, 0.72);
            cairo_curve_to(cr, 0.74, 0.84, 0.6, 0.86, 0.56, 0.76);
            cairo_curve_to(cr, 0.52, 0.68, 0.5, 0.6, 0.6, 0.56);
            cairo_close_path(cr);
            // Starts its own sub-path, so the island joins the two land masses in a single fill
            // without a line between them.
            Ellipse(cr, 0.34, 0.78, 0.07, 0.04, 0.3);
            CairoArt::Fill(cr, band);
            // The square's top 0.11 is covered, but the body with its radius of 0.44 starts at
            // 0.06, so the clip leaves a cap 0.05 deep.
            cairo_rectangle(cr, 0, 0, 1, 0.11);
            CairoArt::Fill(cr, Color(1, 1, 1, 0.7f));
            break;
        }
    }
    cairo_restore(cr);
}

void Gem(cairo_t* cr, const BallLook& look, const Body& body) {
    // A brilliant seen from above: a table in the middle and facets out to the rim, lit from above.
    // The facet facing left is lit from the side only, so it keeps the flat colour.
    const int n = look.variant % 2 == 0 ? 8 : 6;
    const double table = 0.2, half = Pi / n;
    const Color edge = look.accent.WithAlpha(0.55f);
    // Facet k is centred on angle a and spreads half to each side. With n = 8, k = 6 faces up and
    // passes 0.7 to Mix, k = 2 faces down and passes 0.3 to Darken, and the facets between get
    // less of either.
    for (int k = 0; k < n; ++k) {
        double a = 2 * Pi * k / n;
        double t = -std::sin(a);  // 1 at the top, -1 at the bottom
        Color c = t >= 0 ? Palette::Mix(look.color, look.accent, float(0.7 * t))
                         : Palette::Darken(look.color, float(-0.3 * t));
        cairo_new_path(cr);
        cairo_move_to(cr, Cx + table * std::cos(a - half), Cy + table * std::sin(a - half));
        // The outer corners lie well past the rim, because the straight edge between them comes
        // closer in: with six facets it is 0.6 * cos 30 degrees = 0.52 from the centre. The clip
        // gives the round edge.
        cairo_line_to(cr, Cx + 0.6 * std::cos(a - half), Cy + 0.6 * std::sin(a - half));
        cairo_line_to(cr, Cx + 0.6 * std::cos(a + half), Cy + 0.6 * std::sin(a + half));
        cairo_line_to(cr, Cx + table * std::cos(a + half), Cy + table * std::sin(a + half));
        cairo_close_path(cr);
        CairoArt::Fill(cr, c);
    }
    // Starting at -half puts the table's corners on the facet borders, where the inner facet
    // corners and the lines drawn below also lie. Its radius of 0.2 stops short of the sample
    // point at 0.26.
    Polygon(cr, Cx, Cy, table, n, -half);
    CairoArt::Fill(cr, Palette::Mix(look.color, look.accent, 0.35f), true);
    Stroke(cr, edge, 0.01);
    for (int k = 0; k < n; ++k) {
        double a = 2 * Pi * k / n - half;
        Line(cr, Cx + table * std::cos(a), Cy + table * std::sin(a), Cx + body.r * std::cos(a),
             Cy + body.r * std::sin(a), edge, 0.01);
    }
    // A girdle line just inside the rim.
    CairoArt::Circle(cr, {float(Cx), float(Cy)}, float(body.r * 0.93));
    Stroke(cr, edge, 0.008);
}

void Eye(cairo_t* cr, double x, double y, Color c) {
    Disc(cr, x, y, 0.04, c);
}

// The arc is moved by 0.02 against its bulge, which keeps the drawn line close to the height of an
// open eye. It leaves the round line cap set for whatever is stroked next.
void ClosedEye(cairo_t* cr, double x, double y, Color c, bool happy) {
    cairo_new_path(cr);
    if (happy)
        cairo_arc(cr, x, y + 0.02, 0.045, 200 * Deg, 340 * Deg);  // ^
    else
        cairo_arc(cr, x, y - 0.02, 0.045, 20 * Deg, 160 * Deg);  // sleeping
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, c, 0.025);
}

// Both control points sit at y + depth, so the curve itself goes three quarters of the way: from
// 0.6 with a depth of 0.1 it reaches 0.675. A negative depth lifts the middle and turns the
// corners down.
void Smile(cairo_t* cr, double width, double depth, Color c, double y = 0.6) {
    cairo_new_path(cr);
    cairo_move_to(cr, Cx - width, y);
    cairo_curve_to(cr, Cx - width * 0.5, y + depth, Cx + width * 0.5, y + depth, Cx + width, y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, c, 0.028);
}

// The variant wraps at 12. Eyes, cheeks and mouths keep to the inner part of the ball: the left
// cheek, which reaches furthest left, still ends about 0.056 from the sample point.
void Face(cairo_t* cr, const BallLook& look) {
    const Color f = look.accent;
    const Color blush = Color::FromHex(0xFF5A7A, 0.35f);
    const Color tongue = Color::FromHex(0xFF6F91);
    const double lx = 0.38, rx = 0.62, ey = 0.42;
    auto cheeks = [&] {
        Disc(cr, 0.31, 0.58, 0.05, blush);
        Disc(cr, 0.69, 0.58, 0.05, blush);
    };
    switch (look.variant % 12) {
        case 0:  // happy
            Eye(cr, lx, ey, f);
            Eye(cr, rx, ey, f);
            Smile(cr, 0.13, 0.1, f);
            cheeks();
            break;
        case 1:  // grin
            Eye(cr, lx, ey, f);
            Eye(cr, rx, ey, f);
            cairo_new_path(cr);
            cairo_move_to(cr, Cx - 0.15, 0.57);
            cairo_curve_to(cr, Cx - 0.12, 0.74, Cx + 0.12, 0.74, Cx + 0.15, 0.57);
            cairo_close_path(cr);
            CairoArt::Fill(cr, f);
            // The teeth go on after the mouth, since they lie inside it and would otherwise be
            // covered.
            cairo_rectangle(cr, Cx - 0.11, 0.575, 0.22, 0.035);
            CairoArt::Fill(cr, Color::white());
            break;
        case 2:  // wink
            Eye(cr, lx, ey, f);
            ClosedEye(cr, rx, ey, f, true);
            Smile(cr, 0.12, 0.09, f);
            cheeks();
            break;
        case 3:  // surprised
            // White first, then the pupil a little lower, so that a wider rim of white shows above
            // it.
            Disc(cr, lx, ey, 0.055, Color::white());
            Disc(cr, rx, ey, 0.055, Color::white());
            Eye(cr, lx, ey + 0.01, f);
            Eye(cr, rx, ey + 0.01, f);
            Ellipse(cr, Cx, 0.65, 0.05, 0.065);
            CairoArt::Fill(cr, f);
            break;
        case 4:  // sleepy
            ClosedEye(cr, lx, ey, f, false);
            ClosedEye(cr, rx, ey, f, false);
            Ellipse(cr, Cx, 0.64, 0.03, 0.025);
            CairoArt::Fill(cr, f);
            // Two little z's drifting up.
            for (auto [x, y, size] : {std::tuple{0.6, 0.22, 0.075}, std::tuple{0.69, 0.14, 0.05}}) {
                // One pen stroke through four corners makes the z. The second is smaller and sits
                // higher to the right, and its pen shrinks with its size.
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + size, y);
                cairo_line_to(cr, x, y + size);
                cairo_line_to(cr, x + size, y + size);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                Stroke(cr, f, size * 0.28);
            }
            break;
        case 5:  // cool
            cairo_new_path(cr);
            // Both lenses go into one path. The left one ends at x = 0.275, so widening or moving
            // it left would soon reach the sample point at 0.24.
            Ellipse(cr, 0.375, 0.42, 0.1, 0.06);
            Ellipse(cr, 0.625, 0.42, 0.1, 0.06);
            CairoArt::Fill(cr, f);
            Line(cr, 0.3, 0.39, 0.7, 0.39, f, 0.025);
            Ellipse(cr, 0.35, 0.405, 0.03, 0.015, -0.4);
            CairoArt::Fill(cr, Color(1, 1, 1, 0.6f));
            cairo_new_path(cr);
            cairo_move_to(cr, Cx - 0.08, 0.64);
            // The right end is higher than the left, which gives the lopsided smile.
            cairo_curve_to(cr, Cx - 0.02, 0.67, Cx + 0.06, 0.66, Cx + 0.12, 0.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            Stroke(cr, f, 0.028);
            break;
        case 6:  // tongue out
            Eye(cr, lx, ey, f);
            Eye(cr, rx, ey, f);
            // The tongue is drawn before the smile so that the mouth line runs across it; its top
            // at 0.61 is above the lowest part of that line at 0.66.
            Ellipse(cr, Cx + 0.04, 0.67, 0.055, 0.06);
            CairoArt::Fill(cr, tongue);
            Smile(cr, 0.13, 0.08, f);
            break;
        case 7:  // laughing
            ClosedEye(cr, lx, ey, f, true);
            ClosedEye(cr, rx, ey, f, true);
            cairo_new_path(cr);
            cairo_move_to(cr, Cx - 0.14, 0.58);
            cairo_curve_to(cr, Cx - 0.1, 0.76, Cx + 0.1, 0.76, Cx + 0.14, 0.58);
            cairo_close_path(cr);
            CairoArt::Fill(cr, f);
            Ellipse(cr, Cx, 0.68, 0.06, 0.03);
            CairoArt::Fill(cr, tongue);
            break;
        case 8:  // in love (not on the pink ball, where pink hearts would vanish)
            HeartPath(cr, lx, ey, 0.055);
            HeartPath(cr, rx, ey, 0.055);
            CairoArt::Fill(cr, Color::FromHex(0xE91E63));
            Smile(cr, 0.12, 0.1, f);
            cheeks();
            break;
        case 9:  // sad, with a tear
            Eye(cr, lx, ey, f);
            Eye(cr, rx, ey, f);
            Smile(cr, 0.1, -0.07, f, 0.67);
            Ellipse(cr, rx + 0.02, 0.52, 0.022, 0.032);
            CairoArt::Fill(cr, Color::FromHex(0x81D4FA));
            break;
        case 10:  // cross
            Eye(cr, lx, ey + 0.01, f);
            Eye(cr, rx, ey + 0.01, f);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // The inner ends of the brows are lower than the outer ones, 0.35 against 0.31, since
            // y points down.
            Line(cr, lx - 0.06, 0.31, lx + 0.05, 0.35, f, 0.025);
            Line(cr, rx + 0.06, 0.31, rx - 0.05, 0.35, f, 0.025);
            Line(cr, Cx - 0.09, 0.64, Cx + 0.09, 0.64, f, 0.028);
            break;
        default:  // kiss
            Eye(cr, lx, ey, f);
            ClosedEye(cr, rx, ey, f, true);
            cairo_new_path(cr);
            // The upper half circle ends at (0.5, 0.63) and the lower one begins there, so the two
            // join into one line without a stray segment.
            cairo_arc(cr, Cx, 0.6, 0.03, -90 * Deg, 90 * Deg);
            cairo_arc(cr, Cx, 0.66, 0.03, -90 * Deg, 90 * Deg);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            Stroke(cr, f, 0.025);
            HeartPath(cr, 0.68, 0.64, 0.035);
            CairoArt::Fill(cr, Color::FromHex(0xE91E63));
            break;
    }
}

// Fruit details inside the body.
void Fruit(cairo_t* cr, const BallLook& look) {
    const Color dark = Palette::Darken(look.color, 0.25f), light = Palette::Lighten(look.color, 0.35f);
    // Seeded from the variant alone, so a fruit's marks fall in the same places at every size and
    // in every run. The lambdas below share this generator by reference, and the order in which
    // they are called is part of the picture.
    Noise noise(std::uint32_t(look.variant + 7));
    auto speckles = [&](int count, double size, Color c) {
        for (int k = 0; k < count; ++k) {
            // Two values are taken for every speckle, even one that is then skipped, so changing
            // the clearance drops or adds speckles without moving the others. Adding the size to
            // the clearance keeps the disc's edge, not just its centre, 0.08 away.
            double x = 0.1 + 0.8 * noise.Next(), y = 0.12 + 0.78 * noise.Next();
            if (NearSample(x, y, 0.08 + size)) continue;
            Disc(cr, x, y, size, c);
        }
    };
    auto drupelets = [&](Color rim, Color shine) {
        // A grid of little beads centred on the sample point, so it lands on a bead's flat middle.
        const double step = 0.105, r = 0.05;
        for (int row = -5; row <= 5; ++row) {
            for (int col = -6; col <= 6; ++col) {
                // Odd rows shift by half a step; the test also holds for negative rows, where the
                // remainder is -1. Rows are 0.87 of a step apart, about sin 60 degrees, so the
                // beads pack like a honeycomb.
                double x = BallArt::ColorSamplePoint.x + col * step + (row % 2 ? step / 2 : 0);
                double y = BallArt::ColorSamplePoint.y + row * step * 0.87;
                CairoArt::Circle(cr, {float(x), float(y)}, float(r));
                Stroke(cr, rim, 0.012);
                // The shine sits about 0.034 up and left of the bead's middle and has a radius of
                // 0.01, which leaves 0.024 free around the sample point on the bead with row and
                // column 0.
                Disc(cr, x - 0.022, y - 0.026, 0.01, shine);
            }
        }
    };
    switch (look.variant % 12) {
        case 0:  // apple: a dimple round the stem
            cairo_new_path(cr);
            // The lowest part of a circle centred just above the fruit, so the dimple sags to y =
            // 0.17 under the stem.
            cairo_arc(cr, Cx, 0.05, 0.12, 50 * Deg, 130 * Deg);
            Stroke(cr, dark.WithAlpha(0.6f), 0.025);
            break;
        case 1:  // blueberry: a bloom and a crown
            speckles(14, 0.012, Color(1, 1, 1, 0.25f));
            StarPath(cr, Cx, 0.2, 0.07, 0.03, 5, -Pi / 2);
            CairoArt::Fill(cr, Palette::Darken(look.color, 0.45f));
            break;
        case 2:  // lime: pores
        case 5:  // orange: pores
            speckles(40, 0.01, dark.WithAlpha(0.5f));
            if (look.variant == 5) Disc(cr, Cx, 0.14, 0.025, dark);
            break;
        case 3:  // lemon: pores on the oval
            speckles(30, 0.009, dark.WithAlpha(0.45f));
            break;
        case 4:  // plum: a crease
            cairo_new_path(cr);
            cairo_move_to(cr, 0.56, 0.1);
            cairo_curve_to(cr, 0.72, 0.35, 0.72, 0.65, 0.56, 0.92);
            Stroke(cr, dark.WithAlpha(0.7f), 0.022);
            speckles(10, 0.012, Color(1, 1, 1, 0.2f));
            break;
        case 6: {  // peach: a blush and a crease
            // The blush fades to nothing at 0.3 from (0.72, 0.55). Painting the whole clip area is
            // therefore harmless: left of x = 0.42 the colour is unchanged.
            cairo_pattern_t* p = cairo_pattern_create_radial(0.72, 0.55, 0, 0.72, 0.55, 0.3);
            cairo_pattern_add_color_stop_rgba(p, 0, 0.95, 0.35, 0.3, 0.55);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.95, 0.35, 0.3, 0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
            cairo_new_path(cr);
            cairo_move_to(cr, 0.5, 0.1);
            cairo_curve_to(cr, 0.62, 0.3, 0.64, 0.55, 0.55, 0.8);
            Stroke(cr, dark.WithAlpha(0.6f), 0.02);
            break;
        }
        case 7:  // raspberry
            drupelets(dark, Color(1, 1, 1, 0.45f));
            break;
        case 8:  // kiwi: fuzz
            for (int k = 0; k < 160; ++k) {
                double x = 0.08 + 0.84 * noise.Next(), y = 0.1 + 0.8 * noise.Next();
                // Drawn before the test below, so a hair uses three values whether it is kept or
                // not and the rest stay where they are.
                double a = noise.Next() * Pi;
                if (NearSample(x, y, 0.09)) continue;
                Line(cr, x, y, x + 0.025 * std::cos(a), y + 0.025 * std::sin(a),
                     (k % 2 ? dark : light).WithAlpha(0.7f), 0.007);
            }
            break;
        case 9:  // coconut: fibres and three eyes
            for (int k = 0; k < 60; ++k) {
                double x = 0.1 + 0.8 * noise.Next(), y = 0.25 + 0.65 * noise.Next();
                // Skipping happens before the third value is taken. A skipped fibre uses two
                // values and a kept one three, so a change of clearance here rearranges all the
                // fibres that follow.
                if (NearSample(x, y, 0.1)) continue;
                Line(cr, x, y, x + 0.05, y + 0.02 * (noise.Next() - 0.5), dark.WithAlpha(0.6f), 0.008);
            }
            // The eyes come after the fibres so that none run across them.
            Disc(cr, 0.44, 0.2, 0.03, Palette::Darken(look.color, 0.55f));
            Disc(cr, 0.56, 0.2, 0.03, Palette::Darken(look.color, 0.55f));
            Disc(cr, 0.5, 0.29, 0.03, Palette::Darken(look.color, 0.55f));
            break;
        case 10:  // pear: freckles
            speckles(24, 0.01, Color::FromHex(0x9E9D24, 0.5f));
            break;
        default:  // blackberry
            drupelets(Palette::Darken(look.color, 0.5f), Color(1, 1, 1, 0.5f));
            break;
    }
}

// Stems and leaves stick out of the body, so they are drawn after it.
void FruitTop(cairo_t* cr, const BallLook& look) {
    const Color stem = Color::FromHex(0x5D4037);
    // The blade grows from its base at (x, y) along the rotated x axis and is size long. Negative
    // angles lift the tip, so -25 degrees points up to the right. The vein stops at 85 percent to
    // stay inside the narrowing tip.
    auto leaf = [&](double x, double y, double angle, double size) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, size * 0.3, -size * 0.45, size * 0.8, -size * 0.45, size, 0);
        cairo_curve_to(cr, size * 0.8, size * 0.45, size * 0.3, size * 0.45, 0, 0);
        cairo_close_path(cr);
        CairoArt::Fill(cr, look.accent);
        Line(cr, size * 0.1, 0, size * 0.85, 0, Palette::Lighten(look.accent, 0.35f), 0.008);
        cairo_restore(cr);
    };
    // Set once here for stems and veins alike, since Line doesn't choose a cap of its own.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (look.variant % 12) {
        case 0:
        case 4:
        case 6:
            Line(cr, 0.5, 0.13, 0.47, 0.03, stem, 0.03);
            leaf(0.5, 0.09, -25 * Deg, 0.16);
            break;
        case 2:
        case 5:
            leaf(0.52, 0.1, -35 * Deg, 0.14);
            break;
        case 3:
            break;
        case 10:
            Line(cr, 0.5, 0.09, 0.53, 0.01, stem, 0.028);
            leaf(0.52, 0.05, -20 * Deg, 0.13);
            break;
        case 7:
        case 11:
            // A little green calyx.
            StarPath(cr, 0.5, 0.1, 0.08, 0.035, 5, -Pi / 2);
            CairoArt::Fill(cr, look.accent);
            break;
        default:
            break;
    }
}

void Sport(cairo_t* cr, const BallLook& look) {
    const Color seam = look.accent;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Places count + 1 short strokes along an arc, both ends included, each crossing the seam at a
    // right angle and moved along it by 0.6 * len. From -38 to 38 degrees with a count of 10 that
    // is eleven stitches 7.6 degrees apart. The count must be above 0 because it divides.
    auto stitches = [&](double cx, double cy, double r, double from, double to, int count, double len) {
        for (int k = 0; k <= count; ++k) {
            double a = from + (to - from) * k / count;
            double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            double nx = std::cos(a), ny = std::sin(a);
            Line(cr, x - nx * len - ny * len * 0.6, y - ny * len + nx * len * 0.6,
                 x + nx * len - ny * len * 0.6, y + ny * len + nx * len * 0.6, seam, 0.012);
        }
    };
    switch (look.variant % 12) {
        case 0:  // cricket ball: a raised seam with stitches
            Line(cr, 0.47, 0.0, 0.47, 1.0, seam, 0.014);
            Line(cr, 0.53, 0.0, 0.53, 1.0, seam, 0.014);
            for (int k = 0; k < 12; ++k) {
                double y = 0.08 + k * 0.075;
                Line(cr, 0.435, y, 0.455, y + 0.02, seam, 0.01);
                Line(cr, 0.545, y, 0.565, y + 0.02, seam, 0.01);
            }
            break;
        case 1:  // volleyball: curved panels
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                cairo_translate(cr, Cx, Cy);
                // The three groups point to 90, 210 and 330 degrees. None points to 180, so the
                // sample point lies midway between two of them.
                cairo_rotate(cr, (90 + 120 * k) * Deg);
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 0.15, 0.1, 0.35, 0.1, 0.5, 0.02);
                cairo_move_to(cr, 0.06, -0.1);
                cairo_curve_to(cr, 0.2, -0.02, 0.35, -0.03, 0.5, -0.1);
                Stroke(cr, seam, 0.022);
                cairo_restore(cr);
            }
            break;
        case 2:  // lawn bowl: a target mark
            CairoArt::Circle(cr, {0.5f, 0.5f}, 0.13f);
            Stroke(cr, seam, 0.025);
            Disc(cr, 0.5, 0.5, 0.06, seam);
            break;
        case 3:  // softball: two seams with red stitches
        case 8:  // tennis: two bold seams
            for (int side = -1; side <= 1; side += 2) {
                // Both circles are centred outside the ball, so only a shallow arc of each shows.
                // The left seam comes in to x = -0.15 + 0.5 = 0.35 at mid height, right of the
                // sample point, and the right one mirrors it at 0.65.
                double cx = side < 0 ? -0.15 : 1.15;
                double from = side < 0 ? -38 * Deg : 142 * Deg, to = side < 0 ? 38 * Deg : 218 * Deg;
                cairo_new_path(cr);
                cairo_arc(cr, cx, 0.5, 0.5, from, to);
                Stroke(cr, seam, look.variant == 8 ? 0.035 : 0.014);
                if (look.variant == 3) stitches(cx, 0.5, 0.5, from, to, 10, 0.018);
            }
            break;
        case 4:  // bowling ball: finger holes
            Disc(cr, 0.56, 0.28, 0.045, seam);
            Disc(cr, 0.7, 0.34, 0.045, seam);
            Disc(cr, 0.63, 0.5, 0.05, seam);
            break;
        case 5:  // basketball, turned a little
            cairo_save(cr);
            cairo_translate(cr, Cx, Cy);
            // Turned by 45 degrees, the two crossing seams pass about 0.18 from the sample point;
            // unturned, one would run straight through it.
            cairo_rotate(cr, 45 * Deg);
            Line(cr, -0.6, 0, 0.6, 0, seam, 0.018);
            Line(cr, 0, -0.6, 0, 0.6, seam, 0.018);
            // The side curves stay well right and left of the sample point's direction.
            cairo_new_path(cr);
            cairo_arc(cr, -0.75, 0, 0.5, -60 * Deg, 60 * Deg);
            Stroke(cr, seam, 0.018);
            cairo_new_path(cr);
            cairo_arc(cr, 0.75, 0, 0.5, 120 * Deg, 240 * Deg);
            Stroke(cr, seam, 0.018);
            cairo_restore(cr);
            break;
        case 6:  // beach ball: two white panels and a cap
            for (double a : {-90.0, 90.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, Cx, Cy);
                // Each panel is a wedge 48 degrees wide, one at the top and one at the bottom,
                // which leaves the sides in the ball's colour. The radius of 0.6 goes past the rim
                // and is clipped.
                cairo_arc(cr, Cx, Cy, 0.6, (a - 24) * Deg, (a + 24) * Deg);
                cairo_close_path(cr);
                CairoArt::Fill(cr, seam);
            }
            Disc(cr, Cx, Cy, 0.06, seam);
            break;
        case 7:  // dodgeball: two stripes
            // The stripes mirror each other about the centre: the left one covers 0.36 to 0.40,
            // the right one 0.60 to 0.64.
            cairo_rectangle(cr, 0.36, 0, 0.04, 1);
            cairo_rectangle(cr, 0.6, 0, 0.04, 1);
            CairoArt::Fill(cr, seam);
            break;
        case 9:  // leather ball with laces
            Line(cr, 0.5, 0.12, 0.5, 0.88, Palette::Darken(look.color, 0.3f), 0.016);
            for (int k = 0; k < 6; ++k) {
                double y = 0.32 + k * 0.07;
                Line(cr, 0.43, y, 0.57, y, seam, 0.022);
            }
            break;
        case 10: {  // football: a pentagon in the middle and five around it, none to the left
            // The five directions are 144, 216, 288, 0 and 72 degrees, so the ones nearest to the
            // left are 36 degrees off it on either side.
            const double first = 144 * Deg;
            Polygon(cr, Cx, Cy, 0.11, 5, first);
            CairoArt::Fill(cr, seam);
            for (int k = 0; k < 5; ++k) {
                double a = first + 72 * k * Deg;
                // Turning the outer pentagon by Pi points a corner back at the middle. That corner
                // lies at 0.34 - 0.1 = 0.24 from the centre, exactly where the seam line from the
                // inner pentagon ends.
                Polygon(cr, Cx + 0.34 * std::cos(a), Cy + 0.34 * std::sin(a), 0.1, 5, a + Pi);
                CairoArt::Fill(cr, seam);
                Line(cr, Cx + 0.11 * std::cos(a), Cy + 0.11 * std::sin(a), Cx + 0.24 * std::cos(a),
                     Cy + 0.24 * std::sin(a), seam, 0.012);
            }
            break;
        }
        default:  // eight ball
            // Just the spot. Paint adds the number after the shading, so the digit itself is not
            // darkened or lit.
            Disc(cr, Cx, Cy, 0.16, seam);
            break;
    }
}

void Marble(cairo_t* cr, const BallLook& look) {
    // A twisted vane through the middle, tilted a little per id.
    const double tilt = ((look.variant % 5) - 2) * 12 * Deg;
    cairo_save(cr);
    cairo_translate(cr, Cx, Cy);
    cairo_rotate(cr, tilt);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.02, -0.5);
    // Down one side, then back up the other in two curves that end at the starting point, so
    // closing adds no visible edge.
    cairo_curve_to(cr, 0.14, -0.25, -0.14, 0.25, 0.02, 0.5);
    cairo_curve_to(cr, 0.1, 0.25, -0.02, 0.05, 0.06, -0.1);
    cairo_curve_to(cr, 0.1, -0.25, 0.03, -0.4, -0.02, -0.5);
    cairo_close_path(cr);
    CairoArt::Fill(cr, look.accent.WithAlpha(0.85f));
    cairo_new_path(cr);
    cairo_move_to(cr, -0.04, -0.48);
    cairo_curve_to(cr, 0.1, -0.25, -0.16, 0.25, -0.02, 0.48);
    Stroke(cr, Palette::Lighten(look.accent, 0.4f).WithAlpha(0.7f), 0.012);
    cairo_restore(cr);
    // Trapped air.
    Noise noise(std::uint32_t(look.variant + 101));
    for (int k = 0; k < 6; ++k) {
        // Bubbles start at x = 0.55, which keeps them in the right half, away from the sample
        // point. Each takes three values in a fixed order: x, y, then its size.
        double x = 0.55 + 0.3 * noise.Next(), y = 0.2 + 0.6 * noise.Next();
        Disc(cr, x, y, 0.008 + 0.01 * noise.Next(), Color(1, 1, 1, 0.45f));
    }
}

// ---------------------------------------------------------------------------------------------
// Marks

void ShapePath(cairo_t* cr, BallShape shape) {
    // At 0.19 a mark that reaches s to the left ends at x = 0.31, which is 0.07 from the sample
    // point. Enlarging it eats into that gap.
    const double s = 0.19;  // half the mark's size
    cairo_new_path(cr);
    switch (shape) {
        case BallShape::Circle:
            CairoArt::Circle(cr, {0.5f, 0.5f}, float(s * 0.85));
            break;
        case BallShape::Square:
            CairoArt::RoundedRectangle(
                cr, {float(Cx - s * 0.8), float(Cy - s * 0.8), float(s * 1.6), float(s * 1.6)},
                float(s * 0.2));
            break;
        case BallShape::Triangle:
            // A triangle's corners reach twice as far up as its base lies down. The shift lowers
            // it, so it spans from 0.93 * s above the centre to about 0.65 * s below.
            Polygon(cr, Cx, Cy + s * 0.12, s * 1.05, 3, -Pi / 2);
            break;
        case BallShape::Star:
            StarPath(cr, Cx, Cy + s * 0.05, s * 1.05, s * 0.45, 5, -Pi / 2);
            break;
        case BallShape::Diamond:
            cairo_move_to(cr, Cx, Cy - s * 1.05);
            cairo_line_to(cr, Cx + s * 0.72, Cy);
            cairo_line_to(cr, Cx, Cy + s * 1.05);
            cairo_line_to(cr, Cx - s * 0.72, Cy);
            cairo_close_path(cr);
            break;
        case BallShape::Heart:
            HeartPath(cr, Cx, Cy + s * 0.05, s);
            break;
        case BallShape::Cross: {
            const double w = s * 0.32;
            cairo_rectangle(cr, Cx - w, Cy - s, 2 * w, 2 * s);
            cairo_rectangle(cr, Cx - s, Cy - w, 2 * s, 2 * w);
            // The two bars overlap in the middle. Under the winding rule the overlap stays filled;
            // even-odd would punch a square hole there.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
        case BallShape::Hexagon:
            Polygon(cr, Cx, Cy, s, 6, 0);
            break;
        case BallShape::Moon:
            // A crescent: a disc with a disc taken out.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_arc(cr, Cx, Cy, s * 0.95, 0, 2 * Pi);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, Cx + s * 0.45, Cy - s * 0.25, s * 0.8, 0, 2 * Pi);
            cairo_close_path(cr);
            break;
        case BallShape::Drop:
            cairo_move_to(cr, Cx, Cy - s * 1.05);
            cairo_curve_to(cr, Cx + s * 0.25, Cy - s * 0.55, Cx + s * 0.75, Cy - s * 0.1, Cx + s * 0.75,
                           Cy + s * 0.35);
            // The curve before ends at angle 0 of this arc, which then runs through the bottom to
            // the left side, where the last curve climbs back to the tip.
            cairo_arc(cr, Cx, Cy + s * 0.35, s * 0.75, 0, Pi);
            cairo_curve_to(cr, Cx - s * 0.75, Cy - s * 0.1, Cx - s * 0.25, Cy - s * 0.55, Cx, Cy - s * 1.05);
            cairo_close_path(cr);
            break;
        case BallShape::Bolt:
            cairo_move_to(cr, Cx + s * 0.2, Cy - s * 1.05);
            cairo_line_to(cr, Cx - s * 0.6, Cy + s * 0.15);
            cairo_line_to(cr, Cx - s * 0.05, Cy + s * 0.15);
            cairo_line_to(cr, Cx - s * 0.25, Cy + s * 1.05);
            cairo_line_to(cr, Cx + s * 0.6, Cy - s * 0.2);
            cairo_line_to(cr, Cx + s * 0.05, Cy - s * 0.2);
            cairo_close_path(cr);
            break;
        case BallShape::Ring:
            // Both circles run the same way, so the winding rule would fill the inner one too.
            // Even-odd leaves it empty, a hole with a radius of 0.55 * s.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_arc(cr, Cx, Cy, s, 0, 2 * Pi);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, Cx, Cy, s * 0.55, 0, 2 * Pi);
            cairo_close_path(cr);
            break;
    }
}

// Digits drawn with a round pen along centre lines in a 0.6 x 1 cell (y down). Our own strokes rather
// than a font: the same look everywhere, and no font machinery while drawing.
constexpr double DigitCell = 0.6, DigitGap = 0.14, DigitPen = 0.2;

// Adds the centre lines of one digit, without stroking. They keep about 0.1 from the cell's top
// and bottom, so half of the 0.2 pen brings the ink out to the full height. Scales used inside are
// undone before returning, which leaves the pen round when DrawNumeral strokes.
void DigitPath(cairo_t* cr, int digit) {
    auto arc = [&](double x, double y, double r, double from, double to) {
        cairo_arc(cr, x, y, r, from * Deg, to * Deg);
    };
    switch (digit) {
        case 0:
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 0.3, 0.5);
            cairo_scale(cr, 0.2, 0.4);
            cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
            cairo_restore(cr);
            cairo_close_path(cr);
            break;
        case 1:
            cairo_move_to(cr, 0.12, 0.26);
            cairo_line_to(cr, 0.34, 0.1);
            cairo_line_to(cr, 0.34, 0.9);
            break;
        case 2:
            cairo_new_sub_path(cr);
            // Ends at 380 degrees, the same direction as 20, on the right side; the line that
            // follows runs straight from there down to the lower left.
            arc(0.3, 0.3, 0.2, 190, 380);
            cairo_line_to(cr, 0.1, 0.9);
            cairo_line_to(cr, 0.52, 0.9);
            break;
        case 3:
            cairo_new_sub_path(cr);
            // The upper bow ends at 450 degrees, which is (0.3, 0.5), and the lower one starts at
            // 270 degrees in the same spot, so they meet in the digit's waist.
            arc(0.3, 0.3, 0.2, 200, 450);
            cairo_new_sub_path(cr);
            arc(0.3, 0.7, 0.2, 270, 520);
            break;
        case 4:
            cairo_move_to(cr, 0.42, 0.9);
            cairo_line_to(cr, 0.42, 0.1);
            cairo_line_to(cr, 0.08, 0.66);
            cairo_line_to(cr, 0.55, 0.66);
            break;
        case 5:
            cairo_move_to(cr, 0.5, 0.1);
            cairo_line_to(cr, 0.15, 0.1);
            cairo_line_to(cr, 0.13, 0.47);
            // The arc starts at about (0.17, 0.48), a little off the corner just reached; cairo
            // links the two with a short line, so no sub-path may be started between them.
            arc(0.3, 0.66, 0.22, 235, 510);
            break;
        case 6:
        case 9:
            cairo_save(cr);
            if (digit == 9) {  // a six turned half round
                // Maps (x, y) to (0.6 - x, 1 - y): the bowl of the six at (0.3, 0.67) becomes the
                // nine's at (0.3, 0.33).
                cairo_translate(cr, DigitCell, 1);
                cairo_scale(cr, -1, -1);
            }
            cairo_new_sub_path(cr);
            arc(0.3, 0.67, 0.21, 0, 360);
            cairo_close_path(cr);
            cairo_move_to(cr, 0.47, 0.13);
            cairo_curve_to(cr, 0.22, 0.1, 0.09, 0.35, 0.09, 0.67);
            cairo_restore(cr);
            break;
        case 7:
            cairo_move_to(cr, 0.08, 0.1);
            cairo_line_to(cr, 0.52, 0.1);
            cairo_line_to(cr, 0.22, 0.9);
            break;
        default:  // 8
            cairo_new_sub_path(cr);
            arc(0.3, 0.29, 0.18, 0, 360);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            arc(0.3, 0.69, 0.21, 0, 360);
            cairo_close_path(cr);
            break;
    }
}

// Strokes the number centred on the ball, fitted into a box of at most maxW x maxH.
void DrawNumeral(cairo_t* cr, int numeral, double maxW, double maxH, Color c) {
    // The number must not be negative, because each character is turned into a digit by
    // subtracting '0'.
    const std::string text = std::to_string(numeral);
    const double n = double(text.size());
    // Size of the ink before scaling, with half a pen outside the cells on each side. Two digits
    // give w = 1.54 and h = 1.2, so a box of 0.42 by 0.4 allows min(0.273, 0.333) = 0.273, limited
    // by the width. One digit in a box of 0.3 by 0.4 is limited by its height, at 0.333.
    const double w = n * DigitCell + (n - 1) * DigitGap + DigitPen, h = 1 + DigitPen;
    const double scale = std::min(maxW / w, maxH / h);
    cairo_save(cr);
    // The origin moves to the top left of the first cell. The pen's share is taken off the width
    // because it spreads equally to both sides and doesn't affect the centring.
    cairo_translate(cr, Cx - scale * (w - DigitPen) / 2, Cy - scale * 0.5);
    cairo_scale(cr, scale, scale);
    cairo_new_path(cr);
    for (std::size_t i = 0; i < text.size(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, double(i) * (DigitCell + DigitGap), 0);
        DigitPath(cr, text[i] - '0');
        // Restoring resets the matrix but keeps the path, which isn't part of cairo's saved state.
        // The digits pile up in one path and get a single stroke, so a translucent colour isn't
        // doubled where lines cross.
        cairo_restore(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked while the scale still applies, so the pen grows and shrinks with the digits: at a
    // scale of 0.333 it is about 0.067 wide.
    CairoArt::Stroke(cr, c, float(DigitPen));
    cairo_restore(cr);
}

void Mark(cairo_t* cr, const BallLook& look) {
    if (look.symbol == BallLook::Symbol::None) return;
    // Runs twice with different colours, building the path anew each time because the fill or
    // stroke uses it up.
    auto draw = [&](Color c) {
        if (look.symbol == BallLook::Symbol::Shape) {
            ShapePath(cr, look.shape);
            CairoArt::Fill(cr, c);
            // The second run isn't inside a save, so without this reset an even-odd rule set by
            // ShapePath would stay on for the fills that follow in Paint.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        } else {
            // Two digits stay narrow enough to leave the sample point free.
            DrawNumeral(cr, look.numeral, look.numeral > 9 ? 0.42 : 0.3, 0.4, c);
        }
    };
    // A soft drop shadow keeps the mark crisp on any colour.
    cairo_save(cr);
    cairo_translate(cr, 0.008, 0.012);
    draw(Color(0, 0, 0, 0.25f));
    cairo_restore(cr);
    draw(look.accent);
}

// The eight ball's numeral sits on its white spot.
void EightBallNumber(cairo_t* cr) {
    // One digit in this box is limited by its height to a scale of 0.167, which makes it about
    // 0.13 wide and 0.2 high, inside the spot's radius of 0.16 even at its corners.
    DrawNumeral(cr, 8, 0.14, 0.2, Color::FromHex(0x212121));
}

}  // namespace

// Leaves the context's settings as it found them, through the outer save and restore, and expects
// the caller to have scaled the unit square to the wanted size.
void BallArt::Paint(cairo_t* cr, const BallLook& look) {
    const Body body = BodyOf(look);
    const Finish finish = FinishOf(look);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

    // Behind the body.
    if (look.style == "neon") {
        // The glow starts at 0.36, inside the body's radius of 0.40, so no dark gap can open at
        // the rim. By the rim its opacity has fallen from 0.7 to 0.5, and it reaches zero at the
        // square's edge.
        cairo_pattern_t* glow = cairo_pattern_create_radial(Cx, Cy, body.r * 0.9, Cx, Cy, 0.5);
        cairo_pattern_add_color_stop_rgba(glow, 0, look.color.r, look.color.g, look.color.b, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1, look.color.r, look.color.g, look.color.b, 0);
        CairoArt::Circle(cr, {float(Cx), float(Cy)}, 0.5f);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    if (look.style == "planet" && look.variant % 4 == 0) PlanetRing(cr, look, false);

    // The flat colour goes down first, and where no theme draws and the shading is clear, as at
    // the sample point, it is what remains visible.
    BodyPath(cr, body);
    CairoArt::Fill(cr, look.color);

    cairo_save(cr);
    // The fill used up the outline, so it is built again for the clip. The inner save around it
    // lets the clip be lifted later, because cairo can't widen a clip in place.
    BodyPath(cr, body);
    cairo_clip(cr);
    if (look.style == "candy") Candy(cr, look);
    if (look.style == "planet") Planet(cr, look);
    if (look.style == "gem") Gem(cr, look, body);
    if (look.style == "face") Face(cr, look);
    if (look.style == "fruit") Fruit(cr, look);
    if (look.style == "sport") Sport(cr, look);
    if (look.style == "marble") Marble(cr, look);
    // Comes after the theme so that stripes, seams and faces curve with the ball, and before the
    // mark so that the mark keeps its own colour.
    Shade(cr, body, finish);
    if (look.style == "sport" && look.variant % 12 == 11) EightBallNumber(cr);
    Mark(cr, look);
    if (look.style == "neon") {
        // A bright tube of light inside the rim and a hot core.
        CairoArt::Circle(cr, {float(Cx), float(Cy)}, float(body.r * 0.86));
        // The tube's middle lies at 0.86 * 0.40 = 0.344 and its inner edge at 0.329, while the
        // core fades out at 0.2. The sample point, 0.26 from the centre, falls between the two.
        Stroke(cr, look.accent.WithAlpha(0.9f), 0.03);
        cairo_pattern_t* core = cairo_pattern_create_radial(Cx, Cy, 0, Cx, Cy, 0.2);
        cairo_pattern_add_color_stop_rgba(core, 0, look.accent.r, look.accent.g, look.accent.b, 0.75);
        cairo_pattern_add_color_stop_rgba(core, 1, look.accent.r, look.accent.g, look.accent.b, 0);
        cairo_set_source(cr, core);
        cairo_paint(cr);
        cairo_pattern_destroy(core);
    }
    // Last inside the clip, so the gloss lies over the mark as well and the mark seems to be part
    // of the ball.
    Specular(cr, body, finish);
    // Lifts the clip. What follows may stick out of the body, such as stems, the ring's ends and
    // the outer half of the edge line.
    cairo_restore(cr);

    // In front of the body.
    if (look.style == "planet" && look.variant % 4 == 0) PlanetRing(cr, look, true);
    // Variants 8 to 11 get a little moon. Its centre is about 0.52 from the ball's and its radius
    // 0.045, so it stands clear of a body of 0.44.
    if (look.style == "planet" && look.variant / 4 == 2)
        Disc(cr, 0.88, 0.14, 0.045, Palette::Lighten(look.accent, 0.3f));
    if (look.style == "fruit") FruitTop(cr, look);
    if (look.style == "pastel") Sparkle(cr, 0.72, 0.27, 0.07, Color(1, 1, 1, 0.9f));
    if (look.style == "gem") Sparkle(cr, 0.34, 0.3, 0.06, Color::white());

    // A fine dark edge separates the ball from the glass and its neighbours.
    if (look.style != "neon") {
        BodyPath(cr, body);
        // Half of this line lies outside the outline. Drawing it after the clip is lifted keeps
        // its full width and smooths over the jagged edge of the clip.
        Stroke(cr, Palette::Darken(look.color, 0.5f).WithAlpha(0.55f), 0.012);
    } else {
        BodyPath(cr, body);
        Stroke(cr, look.accent.WithAlpha(0.8f), 0.012);
    }
    cairo_restore(cr);
}

std::shared_ptr<engine::Texture> BallArt::Draw(const BallLook& look, int pixelSize) {
    // The key has to tell apart all looks that paint differently, as a kept texture is returned
    // without painting. A new field in BallLook that changes the picture must therefore also enter
    // Key().
    const std::string key = "ball " + look.Key() + " " + std::to_string(pixelSize);
    // Capturing by reference works because Fetch calls the maker, if at all, before it returns and
    // doesn't keep it.
    return ArtCache::Fetch(key, [&] {
        return engine::Texture::FromCairo(pixelSize, pixelSize, [&](cairo_t* cr) {
            // Maps the unit square onto the whole texture, so widths and positions above grow with
            // the pixel size.
            cairo_scale(cr, pixelSize, pixelSize);
            Paint(cr, look);
        });
    });
}

std::shared_ptr<engine::Texture> BallArt::DrawMark(const BallLook& look, int pixelSize) {
    if (look.symbol == BallLook::Symbol::None) return nullptr;
    const std::string key = "ball mark " + look.Key() + " " + std::to_string(pixelSize);
    return ArtCache::Fetch(key, [&] {
        return engine::Texture::FromCairo(pixelSize, pixelSize, [&](cairo_t* cr) {
            cairo_scale(cr, pixelSize, pixelSize);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
            Mark(cr, look);
        });
    });
}

// Covers the square without a clip: the halo's opacity reaches zero at 0.5 from the centre and
// stays zero beyond, which leaves the corners clear. The colour warms from near white to yellow on
// the way out.
void BallArt::PaintGlow(cairo_t* cr) {
    cairo_pattern_t* halo = cairo_pattern_create_radial(Cx, Cy, 0, Cx, Cy, 0.5);
    // Opaque enough to read against the dark backdrop between the ball and the square's edge.
    cairo_pattern_add_color_stop_rgba(halo, 0.0, 1.0, 0.97, 0.82, 0.95);
    cairo_pattern_add_color_stop_rgba(halo, 0.55, 1.0, 0.93, 0.62, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, 1.0, 0.88, 0.45, 0.0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
}

std::shared_ptr<engine::Texture> BallArt::DrawGlow(int pixelSize) {
    // The glow doesn't depend on a look, so one texture per size serves every ball.
    return ArtCache::Fetch("ball glow " + std::to_string(pixelSize), [&] {
        return engine::Texture::FromCairo(pixelSize, pixelSize, [&](cairo_t* cr) {
            cairo_scale(cr, pixelSize, pixelSize);
            PaintGlow(cr);
        });
    });
}

}  // namespace app::art
