#include "app/art/UiArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/art/ArtCache.h"
#include "app/art/BallLook.h"
#include "app/art/Palette.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"

namespace app::art {

namespace {

using engine::CairoArt;
using engine::Color;
using engine::Rect;

constexpr double Pi = engine::Mathf::PI;
constexpr double Deg = Pi / 180.0;

Color FaceShade(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return Palette::PrimaryButtonShade;
        case ButtonStyle::Video:
            return Palette::VideoButtonShade;
        case ButtonStyle::Secondary:
            break;
    }
    return Palette::SecondaryButtonShade;
}

// Layout of a button inside its texture: a margin for the shadow and a lower edge under the face.
struct ButtonLayout {
    // In texture pixels: the space round the face for the shadow, the height of the strip showing
    // below the face, and the corner radius that face and strip share.
    double margin, edge, radius;
    Rect face;
};

// Splits the height into margin, face, edge and margin. A 300 x 100 button gets a margin of 5 and
// an edge of 8, so the face is 290 x 82 at (5, 5) with a radius of 26.24. The minimum of one pixel
// keeps shadow and edge present on small buttons.
ButtonLayout LayoutButton(int width, int height) {
    ButtonLayout l;
    l.margin = std::max(1.0, height * 0.05);
    l.edge = std::max(1.0, height * 0.08);
    const double faceH = height - 2 * l.margin - l.edge;
    l.face = Rect(float(l.margin), float(l.margin), float(width - 2 * l.margin), float(faceH));
    // On a narrow button the radius stops at half the face's width, where the two rounded sides
    // meet.
    l.radius = std::min(faceH * 0.32, (width - 2 * l.margin) / 2.0);
    return l;
}

void PaintButton(cairo_t* cr, ButtonStyle style, int width, int height) {
    const ButtonLayout l = LayoutButton(width, height);
    const Color base = UiArt::ButtonColor(style);
    const Rect& f = l.face;
    // Soft shadow: a few widening, faint layers under the button.
    for (int k = 3; k >= 1; --k) {
        // The layers overlap, so their alphas, a third of the shadow's each, build up towards the
        // button. The widest grows by the full margin and touches the texture's sides; at height
        // 100 its bottom is at 5 + 8 + 2.5 + 82 = 97.5, still inside the texture.
        const float grow = float(l.margin * k / 3.0);
        Rect s(f.x - grow, f.y + float(l.edge) + grow * 0.5f, f.width + 2 * grow, f.height);
        CairoArt::RoundedRectangle(cr, s, float(l.radius) + grow);
        CairoArt::Fill(cr, Palette::ButtonShadow.WithAlpha(Palette::ButtonShadow.a / 3));
    }
    // The lower edge, then the face over it.
    CairoArt::RoundedRectangle(cr, Rect(f.x, f.y + float(l.edge), f.width, f.height), float(l.radius));
    // This shape is as large as the face but lower by the edge height, so only that strip stays
    // visible once the face covers it.
    CairoArt::Fill(cr, FaceShade(style));
    CairoArt::RoundedRectangle(cr, f, float(l.radius));
    // The gradient ends at 42% of the face and the rest is the plain button colour. SlicedButton()
    // relies on that flat part for the rows it stretches.
    CairoArt::FillLinear(cr, {0, f.y}, {0, f.yMax()},
                         {{0, Palette::Lighten(base, 0.22f)}, {0.42f, base}, {1, base}});
    // A gloss on the upper part of the face.
    const float inset = float(l.radius * 0.35);
    Rect gloss(f.x + inset, f.y + f.height * 0.06f, f.width - 2 * inset, f.height * 0.3f);
    CairoArt::RoundedRectangle(cr, gloss, gloss.height / 2);
    CairoArt::FillLinear(cr, {0, gloss.y}, {0, gloss.yMax()}, Color(1, 1, 1, 0.28f), Color(1, 1, 1, 0.04f));
}

void PaintPanel(cairo_t* cr, int width, int height) {
    const float r = Palette::PanelCornerRadius;
    CairoArt::RoundedRectangle(cr, {0, 0, float(width), float(height)}, r);
    CairoArt::Fill(cr, Palette::Panel);
    // The stroke is centred on its path, so 3 pixels of width at an inset of 3 cover 1.5 to 4.5
    // pixels from the border. Taking the inset off the radius keeps both curves concentric.
    const float in = 3;
    CairoArt::RoundedRectangle(cr, {in, in, width - 2 * in, height - 2 * in}, r - in);
    CairoArt::Stroke(cr, Palette::PanelEdge, 3);
}

// ----------------------------------------------------------------------------------------------
// Icons, in the unit square.

void Fill(cairo_t* cr, Color c) {
    CairoArt::Fill(cr, c);
}

// Sets cap and join on each call, because they stay in the context and would otherwise carry over
// from the previous stroke. Butt caps suit lines whose ends are hidden under another shape.
void StrokePath(cairo_t* cr, Color c, double width, bool round = true) {
    cairo_set_line_cap(cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    CairoArt::Stroke(cr, c, float(width));
}

// Adds a five-pointed star to the path without painting it. Ten points 36 degrees apart alternate
// between the outer and inner radius, beginning straight up at -90 degrees. The new sub-path makes
// the first line_to act as a move_to, so no line leads in from an earlier shape.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int k = 0; k < 10; ++k) {
        double a = -Pi / 2 + Pi * k / 5;
        double r = k % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Paints the loudspeaker between x 0.1 and 0.48, leaving the right half free for the waves or the
// cross that the caller adds.
void Speaker(cairo_t* cr, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0.1, 0.37);
    cairo_line_to(cr, 0.26, 0.37);
    cairo_line_to(cr, 0.48, 0.17);
    cairo_line_to(cr, 0.48, 0.83);
    cairo_line_to(cr, 0.26, 0.63);
    cairo_line_to(cr, 0.1, 0.63);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path has to outlast this fill, since the stroke after it runs along the same outline to
    // round the corners. Other icons below use the same pair of calls.
    CairoArt::Fill(cr, c, true);
    StrokePath(cr, c, 0.04);
}

// Draws one icon at full unit size and leaves changed line settings behind, so it is called
// through PaintIcon(). A case that switches to the even-odd rule also returns to winding, because
// under even-odd overlapping shapes would cut holes in each other.
void PaintIconShape(cairo_t* cr, IconKind kind, Color c) {
    const Color detail = Palette::Darken(c, 0.3f);
    cairo_new_path(cr);
    switch (kind) {
        case IconKind::Coin:
            CairoArt::Circle(cr, {0.5f, 0.5f}, 0.44f);
            Fill(cr, c);
            CairoArt::Circle(cr, {0.5f, 0.5f}, 0.33f);
            CairoArt::Stroke(cr, detail, 0.05f);
            Star(cr, 0.5, 0.52, 0.17, 0.075);
            Fill(cr, detail);
            cairo_new_path(cr);
            // A glint at the upper left, since angles grow clockwise with y down. At radius 0.39
            // and width 0.04 it covers 0.37 to 0.41, between the ring's outer edge at 0.355 and
            // the coin's at 0.44.
            cairo_arc(cr, 0.5, 0.5, 0.39, 200 * Deg, 260 * Deg);
            StrokePath(cr, Color(1, 1, 1, 0.5f), 0.04);
            break;
        case IconKind::Key:
            cairo_save(cr);
            // The key is laid out level and turned about the square's centre, hence the two
            // opposite translations. A negative angle turns anticlockwise, which lifts the end
            // with the teeth.
            cairo_translate(cr, 0.5, 0.5);
            cairo_rotate(cr, -40 * Deg);
            cairo_translate(cr, -0.5, -0.5);
            // Even-odd makes the smaller circle a hole in the larger one.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            CairoArt::Circle(cr, {0.24f, 0.5f}, 0.19f);
            CairoArt::Circle(cr, {0.22f, 0.5f}, 0.075f);
            Fill(cr, c);
            // The teeth start at y 0.5, inside a shaft that spans 0.45 to 0.55. Even-odd would
            // leave gaps where they overlap, so winding is needed here.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_rectangle(cr, 0.4, 0.45, 0.54, 0.1);
            cairo_rectangle(cr, 0.72, 0.5, 0.07, 0.2);
            cairo_rectangle(cr, 0.86, 0.5, 0.08, 0.16);
            Fill(cr, c);
            cairo_restore(cr);
            break;
        case IconKind::Star:
            // The centre sits below 0.5 because a star reaches further up than down: its tip is at
            // 0.54 - 0.46 = 0.08 and its two feet are at about 0.91, so the space above and below
            // is nearly equal.
            Star(cr, 0.5, 0.54, 0.46, 0.2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            CairoArt::Fill(cr, c, true);
            StrokePath(cr, c, 0.04);
            break;
        case IconKind::StarEmpty:
            Star(cr, 0.5, 0.54, 0.42, 0.19);
            StrokePath(cr, c, 0.07);
            break;
        case IconKind::Gear: {
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            const int teeth = 8;
            cairo_new_sub_path(cr);
            for (int k = 0; k < teeth; ++k) {
                double a = 2 * Pi * k / teeth;
                // Half a tooth's angle at its root. With 8 teeth a sector is 45 degrees and h is
                // about 12.4, so the rim arcs fill the sector outside that angle, and the tip
                // narrows to 0.7 of it. The arcs join the lines by themselves, and the last one
                // ends where the first began.
                double h = Pi / teeth * 0.55;
                cairo_arc(cr, 0.5, 0.5, 0.32, a - Pi / teeth, a - h);
                cairo_line_to(cr, 0.5 + 0.45 * std::cos(a - h * 0.7), 0.5 + 0.45 * std::sin(a - h * 0.7));
                cairo_line_to(cr, 0.5 + 0.45 * std::cos(a + h * 0.7), 0.5 + 0.45 * std::sin(a + h * 0.7));
                cairo_arc(cr, 0.5, 0.5, 0.32, a + h, a + Pi / teeth);
            }
            cairo_close_path(cr);
            CairoArt::Circle(cr, {0.5f, 0.5f}, 0.13f);
            Fill(cr, c);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
        case IconKind::Shop:
            cairo_new_path(cr);
            // The handle is the upper half circle. Its ends at y 0.36 lie below the bag's top edge
            // at 0.34, so the bag must be painted afterwards to cover them.
            cairo_arc(cr, 0.5, 0.36, 0.15, Pi, 2 * Pi);
            StrokePath(cr, c, 0.065);
            cairo_new_path(cr);
            cairo_move_to(cr, 0.2, 0.34);
            cairo_line_to(cr, 0.8, 0.34);
            cairo_line_to(cr, 0.86, 0.88);
            cairo_line_to(cr, 0.14, 0.88);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            CairoArt::Fill(cr, c, true);
            StrokePath(cr, c, 0.05);
            CairoArt::Circle(cr, {0.36f, 0.47f}, 0.035f);
            CairoArt::Circle(cr, {0.64f, 0.47f}, 0.035f);
            Fill(cr, detail);
            break;
        case IconKind::Hint:
            cairo_new_path(cr);
            // 395 degrees is 35 plus a full turn, so the arc runs 250 degrees over the top and
            // leaves the bottom open. The lines that follow narrow the glass down to the neck.
            cairo_arc(cr, 0.5, 0.4, 0.29, 145 * Deg, 395 * Deg);
            cairo_line_to(cr, 0.62, 0.72);
            cairo_line_to(cr, 0.38, 0.72);
            cairo_close_path(cr);
            Fill(cr, c);
            CairoArt::RoundedRectangle(cr, {0.37f, 0.76f, 0.26f, 0.06f}, 0.03f);
            CairoArt::RoundedRectangle(cr, {0.4f, 0.85f, 0.2f, 0.06f}, 0.03f);
            Fill(cr, c);
            cairo_new_path(cr);
            cairo_arc(cr, 0.5, 0.4, 0.18, 200 * Deg, 250 * Deg);
            StrokePath(cr, detail.WithAlpha(0.6f), 0.04);
            break;
        case IconKind::Play:
            cairo_move_to(cr, 0.3, 0.18);
            cairo_line_to(cr, 0.82, 0.5);
            cairo_line_to(cr, 0.3, 0.82);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            CairoArt::Fill(cr, c, true);
            StrokePath(cr, c, 0.08);
            break;
        case IconKind::Skip:
            // The first triangle's tip at 0.48 reaches past the second's base at 0.46, which joins
            // them. Both run in the same direction, so the winding rule fills the overlap too.
            for (double x : {0.12, 0.46}) {
                cairo_move_to(cr, x, 0.24);
                cairo_line_to(cr, x + 0.36, 0.5);
                cairo_line_to(cr, x, 0.76);
                cairo_close_path(cr);
            }
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            CairoArt::Fill(cr, c, true);
            StrokePath(cr, c, 0.06);
            cairo_new_path(cr);
            cairo_move_to(cr, 0.88, 0.26);
            cairo_line_to(cr, 0.88, 0.74);
            StrokePath(cr, c, 0.08);
            break;
        case IconKind::Reset: {
            // Covers 280 degrees clockwise through the bottom, leaving an 80-degree gap at the
            // top. The arc starts at the upper right, about (0.69, 0.29), and the head extends
            // from there into the gap.
            const double a0 = -50 * Deg, a1 = 230 * Deg, r = 0.3;
            cairo_new_path(cr);
            cairo_arc(cr, 0.5, 0.52, r, a0, a1);
            StrokePath(cr, c, 0.1, false);
            // The arrow head at the arc's start, pointing along it backwards (anticlockwise).
            const double x = 0.5 + r * std::cos(a0), y = 0.52 + r * std::sin(a0);
            const double tx = std::sin(a0), ty = -std::cos(a0);  // tangent, anticlockwise
            const double nx = std::cos(a0), ny = std::sin(a0);
            cairo_new_path(cr);
            // The tip lies 0.17 along the tangent, at about (0.56, 0.18). The base is set back by
            // 0.02 to overlap the arc's butt end without a seam, and its half width of 0.13 stands
            // out beyond the line's 0.05.
            cairo_move_to(cr, x + tx * 0.17, y + ty * 0.17);
            cairo_line_to(cr, x + nx * 0.13 - tx * 0.02, y + ny * 0.13 - ty * 0.02);
            cairo_line_to(cr, x - nx * 0.13 - tx * 0.02, y - ny * 0.13 - ty * 0.02);
            cairo_close_path(cr);
            Fill(cr, c);
            break;
        }
        case IconKind::SoundOn:
            Speaker(cr, c);
            for (double r : {0.16, 0.3}) {
                // Each wave needs a fresh path, or cairo_arc would draw a line from a leftover
                // current point to its start.
                cairo_new_path(cr);
                cairo_arc(cr, 0.5, 0.5, r, -45 * Deg, 45 * Deg);
                StrokePath(cr, c, 0.065);
            }
            break;
        case IconKind::SoundOff:
            Speaker(cr, c);
            cairo_new_path(cr);
            cairo_move_to(cr, 0.62, 0.37);
            cairo_line_to(cr, 0.88, 0.63);
            cairo_move_to(cr, 0.88, 0.37);
            cairo_line_to(cr, 0.62, 0.63);
            StrokePath(cr, c, 0.07);
            break;
        case IconKind::Vibration:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            // The inner rectangle is the screen, left open by the even-odd rule.
            CairoArt::RoundedRectangle(cr, {0.33f, 0.12f, 0.34f, 0.76f}, 0.07f);
            CairoArt::RoundedRectangle(cr, {0.39f, 0.2f, 0.22f, 0.52f}, 0.02f);
            Fill(cr, c);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            CairoArt::Circle(cr, {0.5f, 0.8f}, 0.03f);
            Fill(cr, c);
            for (int side = -1; side <= 1; side += 2) {
                // Mirrors the zigzag: it starts at x 0.23 or 0.77, and its points lean outwards to
                // 0.16 or 0.84, clear of the body between 0.33 and 0.67.
                const double x = 0.5 + side * 0.27;
                cairo_new_path(cr);
                cairo_move_to(cr, x, 0.3);
                cairo_line_to(cr, x + side * 0.07, 0.38);
                cairo_line_to(cr, x, 0.46);
                cairo_line_to(cr, x + side * 0.07, 0.54);
                cairo_line_to(cr, x, 0.62);
                cairo_line_to(cr, x + side * 0.07, 0.7);
                StrokePath(cr, c, 0.045);
            }
            break;
        case IconKind::Close:
            cairo_move_to(cr, 0.22, 0.22);
            cairo_line_to(cr, 0.78, 0.78);
            cairo_move_to(cr, 0.78, 0.22);
            cairo_line_to(cr, 0.22, 0.78);
            StrokePath(cr, c, 0.15);
            break;
        case IconKind::Lock:
            cairo_new_path(cr);
            // The shackle is a half circle with two straight legs. They run down to y 0.48, past
            // the body's top at 0.44, so the body painted next hides their butt ends.
            cairo_arc(cr, 0.5, 0.38, 0.18, Pi, 2 * Pi);
            cairo_line_to(cr, 0.68, 0.48);
            cairo_move_to(cr, 0.32, 0.48);
            cairo_line_to(cr, 0.32, 0.38);
            StrokePath(cr, c, 0.08, false);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            CairoArt::RoundedRectangle(cr, {0.2f, 0.44f, 0.6f, 0.46f}, 0.08f);
            CairoArt::Circle(cr, {0.5f, 0.62f}, 0.06f);
            cairo_rectangle(cr, 0.475, 0.64, 0.05, 0.14);
            Fill(cr, c);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case IconKind::Chest:
            // Lid and body in the colour, bands and the lock plate in its shade.
            cairo_new_path(cr);
            cairo_move_to(cr, 0.1, 0.44);
            cairo_line_to(cr, 0.1, 0.32);
            cairo_curve_to(cr, 0.1, 0.2, 0.2, 0.16, 0.3, 0.16);
            cairo_line_to(cr, 0.7, 0.16);
            cairo_curve_to(cr, 0.8, 0.16, 0.9, 0.2, 0.9, 0.32);
            cairo_line_to(cr, 0.9, 0.44);
            cairo_close_path(cr);
            Fill(cr, c);
            CairoArt::RoundedRectangle(cr, {0.1f, 0.47f, 0.8f, 0.4f}, 0.05f);
            Fill(cr, c);
            cairo_rectangle(cr, 0.2, 0.16, 0.08, 0.71);
            cairo_rectangle(cr, 0.72, 0.16, 0.08, 0.71);
            // Fills the gap between the lid, which ends at y 0.44, and the body, which starts at
            // 0.47.
            cairo_rectangle(cr, 0.1, 0.44, 0.8, 0.03);
            Fill(cr, detail);
            CairoArt::RoundedRectangle(cr, {0.42f, 0.38f, 0.16f, 0.2f}, 0.03f);
            Fill(cr, detail);
            CairoArt::Circle(cr, {0.5f, 0.46f}, 0.025f);
            Fill(cr, c);
            break;
        case IconKind::Hand: {
            // A pointing hand, index finger up, outlined so it reads over any board.
            auto shape = [&] {
                cairo_new_path(cr);
                CairoArt::RoundedRectangle(cr, {0.4f, 0.06f, 0.15f, 0.5f}, 0.075f);
                CairoArt::RoundedRectangle(cr, {0.53f, 0.36f, 0.13f, 0.24f}, 0.065f);
                CairoArt::RoundedRectangle(cr, {0.64f, 0.4f, 0.12f, 0.22f}, 0.06f);
                CairoArt::RoundedRectangle(cr, {0.36f, 0.44f, 0.42f, 0.46f}, 0.14f);
                // The thumb is tilted about its joint at the palm. Cairo transforms points as they
                // are added, so restoring the matrix afterwards leaves the thumb in place within
                // the path.
                cairo_save(cr);
                cairo_translate(cr, 0.36, 0.6);
                cairo_rotate(cr, -40 * Deg);
                CairoArt::RoundedRectangle(cr, {-0.2f, -0.06f, 0.24f, 0.12f}, 0.06f);
                cairo_restore(cr);
            };
            // Outline first, then the fill: the fill covers the stroke's inner half and the lines
            // where fingers and palm overlap, leaving a single contour about 0.025 wide. The path
            // is built again because the stroke uses it up.
            shape();
            CairoArt::Stroke(cr, Palette::Darken(c, 0.65f), 0.05f);
            shape();
            Fill(cr, c);
            break;
        }
        case IconKind::Check:
            cairo_move_to(cr, 0.18, 0.52);
            cairo_line_to(cr, 0.41, 0.75);
            cairo_line_to(cr, 0.84, 0.27);
            StrokePath(cr, c, 0.15);
            break;
        case IconKind::Undo:
            // A tail curving up from the lower right into an arrow that points back to the left.
            cairo_move_to(cr, 0.78, 0.8);
            cairo_curve_to(cr, 0.84, 0.5, 0.66, 0.38, 0.36, 0.38);
            // The tail ends at x 0.36, inside the head that reaches to 0.4, so the head covers its
            // butt end.
            StrokePath(cr, c, 0.11, false);
            cairo_new_path(cr);
            cairo_move_to(cr, 0.12, 0.38);
            cairo_line_to(cr, 0.4, 0.17);
            cairo_line_to(cr, 0.4, 0.59);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            CairoArt::Fill(cr, c, true);
            StrokePath(cr, c, 0.05);
            break;
        case IconKind::AddTube:
            // An empty tube, open at the top, with a plus beside it.
            cairo_move_to(cr, 0.16, 0.14);
            cairo_line_to(cr, 0.16, 0.72);
            // Going down from Pi to 0 passes through the bottom, from (0.16, 0.72) to (0.44,
            // 0.72). The path is not closed, which keeps the top open.
            cairo_arc_negative(cr, 0.3, 0.72, 0.14, Pi, 0);
            cairo_line_to(cr, 0.44, 0.14);
            StrokePath(cr, c, 0.08);
            cairo_move_to(cr, 0.58, 0.5);
            cairo_line_to(cr, 0.88, 0.5);
            cairo_move_to(cr, 0.73, 0.35);
            cairo_line_to(cr, 0.73, 0.65);
            StrokePath(cr, c, 0.1);
            break;
    }
}

}  // namespace

Color UiArt::ButtonColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return Palette::PrimaryButton;
        case ButtonStyle::Video:
            return Palette::VideoButton;
        case ButtonStyle::Secondary:
            break;
    }
    return Palette::SecondaryButton;
}

Color UiArt::ButtonTextColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return Palette::PrimaryButtonText;
        case ButtonStyle::Video:
            return Palette::VideoButtonMark;
        case ButtonStyle::Secondary:
            break;
    }
    return Palette::SecondaryButtonText;
}

std::shared_ptr<engine::Texture> UiArt::Button(ButtonStyle style, int width, int height) {
    const std::string key =
        "button " + std::to_string(int(style)) + " " + std::to_string(width) + "x" + std::to_string(height);
    return ArtCache::Fetch(key, [&] {
        return engine::Texture::FromCairo(width, height,
                                          [&](cairo_t* cr) { PaintButton(cr, style, width, height); });
    });
}

void UiArt::DrawButton(cairo_t* cr, ButtonStyle style, int width, int height) {
    PaintButton(cr, style, width, height);
}

// Uses the layout that the painter uses, so a label placed here matches the drawn face for the
// same width and height.
Rect UiArt::ButtonFace(int width, int height) {
    return LayoutButton(width, height).face;
}

UiArt::Sliced UiArt::SlicedButton(ButtonStyle style, int height) {
    // Wide enough for both rounded ends plus a stretchable middle.
    const ButtonLayout l = LayoutButton(height * 3, height);
    const float side = float(l.margin + l.radius + 2);
    Sliced s{Button(style, height * 3, height), {}};
    // Only the two middle rows stretch vertically. At height 100 these are rows 49 to 51, below
    // the gloss, which ends at about 34.5, and the gradient, which ends at about 39.4, so
    // stretching them shows no banding.
    s.border = {side, float(height) / 2 - 1, side, float(height) / 2 - 1};
    return s;
}

std::shared_ptr<engine::Texture> UiArt::Panel(int width, int height) {
    const std::string key = "panel " + std::to_string(width) + "x" + std::to_string(height);
    return ArtCache::Fetch(key, [&] {
        return engine::Texture::FromCairo(width, height, [&](cairo_t* cr) { PaintPanel(cr, width, height); });
    });
}

UiArt::Sliced UiArt::SlicedPanel() {
    // The borders reach 4 pixels past the corners and the texture has 16 pixels beyond both radii,
    // so a whole-number radius leaves an 8-pixel middle. A radius of 20 would give a size of 56
    // and borders of 24.
    const int size = int(Palette::PanelCornerRadius) * 2 + 16;
    const float border = Palette::PanelCornerRadius + 4;
    return {Panel(size, size), {border, border, border, border}};
}

std::shared_ptr<engine::Texture> UiArt::Background(int height) {
    return ArtCache::Fetch("background " + std::to_string(height), [&] {
        // The columns are all alike, so four pixels of width are enough to stretch sideways.
        return engine::Texture::FromCairo(4, height, [&](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, 4, height);
            CairoArt::FillLinear(cr, {0, 0}, {0, float(height)}, Palette::BackgroundTop,
                                 Palette::BackgroundBottom);
        });
    });
}

// Restoring the context keeps the icon's fill rule, line settings and antialiasing away from the
// caller's later drawing. The current path is not part of that saved state.
void UiArt::PaintIcon(cairo_t* cr, IconKind kind, Color color) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    PaintIconShape(cr, kind, color);
    cairo_restore(cr);
}

std::shared_ptr<engine::Texture> UiArt::Icon(IconKind kind, int pixelSize, Color color) {
    // Alpha goes into the key as a number from 0 to 255, so tints that differ only in opacity get
    // separate entries; 0.5 becomes 128.
    const std::string key = "icon " + std::to_string(int(kind)) + " " + std::to_string(pixelSize) + " " +
                            BallLook::ToHex(color) + " " + std::to_string(int(std::lround(color.a * 255)));
    return ArtCache::Fetch(key, [&] {
        return engine::Texture::FromCairo(pixelSize, pixelSize, [&](cairo_t* cr) {
            cairo_scale(cr, pixelSize, pixelSize);
            PaintIcon(cr, kind, color);
        });
    });
}

std::shared_ptr<engine::Texture> UiArt::VideoBadge(int pixelSize) {
    return ArtCache::Fetch("video badge " + std::to_string(pixelSize), [&] {
        return engine::Texture::FromCairo(pixelSize, pixelSize, [&](cairo_t* cr) {
            cairo_scale(cr, pixelSize, pixelSize);
            // Two discs form the ring: the second, of radius 0.4, leaves 0.08 of the first one
            // showing, or 8 pixels at a size of 100.
            cairo_arc(cr, 0.5, 0.5, 0.48, 0, 2 * Pi);
            CairoArt::Fill(cr, Palette::VideoButtonMark);
            cairo_arc(cr, 0.5, 0.5, 0.4, 0, 2 * Pi);
            CairoArt::Fill(cr, Palette::VideoButton);
            // The play mark a little right of the middle, where its weight sits.
            cairo_translate(cr, 0.24, 0.22);
            // Shrinks the icon's unit square to 0.56. The triangle's centre of mass, at x 0.473 in
            // its own square, lands at 0.24 + 0.56 x 0.473, about 0.505, and its middle height at
            // exactly 0.5.
            cairo_scale(cr, 0.56, 0.56);
            PaintIcon(cr, IconKind::Play, Palette::VideoButtonMark);
        });
    });
}

namespace {

// The arrow's outline in a w x h box, tip at the bottom, inset by the rounding its strokes add back.
void HintArrowPath(cairo_t* cr, double w, double h, double inset) {
    const double shaft = w * 0.19, headTop = h * 0.46;
    cairo_move_to(cr, w / 2 - shaft + inset, inset);
    cairo_line_to(cr, w / 2 + shaft - inset, inset);
    cairo_line_to(cr, w / 2 + shaft - inset, headTop + inset);
    cairo_line_to(cr, w - inset * 1.6, headTop + inset);
    cairo_line_to(cr, w / 2, h - inset * 1.6);
    cairo_line_to(cr, inset * 1.6, headTop + inset);
    cairo_line_to(cr, w / 2 - shaft + inset, headTop + inset);
    cairo_close_path(cr);
}

}  // namespace

std::shared_ptr<engine::Texture> UiArt::HintArrow() {
    return ArtCache::Fetch("hint arrow", [] {
        const int h = HintArrowHeight, w = h * 3 / 4;
        return engine::Texture::FromCairo(w, h, [&](cairo_t* cr) {
            const double pad = h * 0.05, round = h * 0.06;
            const double aw = w - 2 * pad, ah = h - 2 * pad - h * 0.04;
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            auto shape = [&](double dx, double dy, double grow, engine::Color c) {
                cairo_save(cr);
                cairo_translate(cr, pad + dx, pad + dy);
                HintArrowPath(cr, aw, ah, round);
                CairoArt::Fill(cr, c, true);
                CairoArt::Stroke(cr, c, float(2 * round + grow));
                cairo_restore(cr);
            };
            // A soft shadow: wide faint strokes under a narrower darker one.
            const engine::Color shadow = Palette::ButtonShadow;
            shape(0, h * 0.04, pad * 1.6, shadow.WithAlpha(shadow.a * 0.35f));
            shape(0, h * 0.04, pad * 0.8, shadow.WithAlpha(shadow.a * 0.6f));
            shape(0, h * 0.03, 0, Palette::PrimaryButtonShade);
            shape(0, 0, 0, Palette::PrimaryButton);
            // A light stripe down the shaft's left, where the light comes from.
            cairo_save(cr);
            cairo_translate(cr, pad, pad);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, aw / 2 - aw * 0.07, round * 1.6);
            cairo_line_to(cr, aw / 2 - aw * 0.07, ah * 0.42);
            CairoArt::Stroke(cr, Palette::Lighten(Palette::PrimaryButton, 0.55f), float(aw * 0.07));
            cairo_restore(cr);
        });
    });
}

}  // namespace app::art
