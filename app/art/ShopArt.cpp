/*
 * Paints the shop's pictures and icons with cairo on first request and leaves keeping them to
 * ShownArtCache. Whatever changes a drawing from outside, such as skin, size or colour, goes into
 * its key, since a hit returns the earlier texture without painting. Skin pictures take their
 * layout from PictureBallSquare, which works in fractions of the picture, and turn it into pixels
 * only while painting. The home and network icons are drawn in a unit square scaled to the
 * surface, while the frame and the rays work directly in pixels.
 */
#include "app/art/ShopArt.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "app/art/BallArt.h"
#include "app/art/BallSkins.h"
#include "app/art/Palette.h"
#include "app/art/ShownArtCache.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"

namespace app::art {

namespace {

using engine::CairoArt;
using engine::Color;
using engine::Rect;

constexpr double Pi = engine::Mathf::PI;
// The top ball sits this far (of a ball's square) above the row, resting in the gap between two.
constexpr float TopBallRise = 0.8f;

// The colour is written as three 0..255 numbers so that one icon in two colours gets two entries:
// a white 64 pixel house is "shop home 64 255,255,255".
std::string IconKey(const char* name, int px, Color c) {
    return std::string("shop ") + name + " " + std::to_string(px) + " " + std::to_string(int(c.r * 255)) +
           "," + std::to_string(int(c.g * 255)) + "," + std::to_string(int(c.b * 255));
}

}  // namespace

int ShopArt::PictureBallId(int slot) {
    // The row shows ids 0..2, the top ball id 3.
    return slot;
}

Rect ShopArt::PictureBallSquare(int slot, float aspect) {
    // Three squares side by side: each is a third of the pile's width; the pile is 1.8 squares tall.
    const float side = 1.0f / 3.0f;
    // Fractions of the height differ from fractions of the width: a side of 0.333 across is 0.333
    // / 0.6 = 0.556 down. The row then starts at 0.556 * 0.8 = 0.444 and ends exactly at 1.
    const float sideY = side / PictureAspect;
    const Rect inPile =
        slot == 3 ? Rect(side, 0, side, sideY) : Rect(side * float(slot), sideY * TopBallRise, side, sideY);
    // Written as a negation so that NaN, like zero and negative values, falls back to the pile's
    // own shape.
    if (!(aspect > 0)) aspect = PictureAspect;
    // The pile's share of the picture across and down: all of one, less of the other.
    const float across = aspect >= PictureAspect ? 1.0f : aspect / PictureAspect;
    // For a 100 by 120 picture the aspect is 1.2, so the pile takes the full width and half the
    // height, with a quarter left free above and below. Ball 0 gets 0.333 of 100 and 0.278 of 120,
    // about 33 pixels each way.
    const float down = aspect >= PictureAspect ? PictureAspect / aspect : 1.0f;
    return Rect((1 - across) / 2 + inPile.x * across, (1 - down) / 2 + inPile.y * down, inPile.width * across,
                inPile.height * down);
}

// SkinPicture stores under this same key, so a lookup by it finds the picture: skin 2 at 120 by 72
// is "shop skin 2 120x72".
std::string ShopArt::SkinPictureKey(int skin, int width, int height) {
    return "shop skin " + std::to_string(skin) + " " + std::to_string(width) + "x" + std::to_string(height);
}

// The key holds only skin and size, so a look that changes later does not show until the entry
// leaves the cache. At 120 by 72 each ball gets a 40 pixel square, the top one at (40, 0) and the
// row at y = 32, which makes them overlap by 8 pixels.
std::shared_ptr<engine::Texture> ShopArt::SkinPicture(int skin, int width, int height) {
    return ShownArtCache::Fetch(SkinPictureKey(skin, width, height), [=] {
        const float aspect = float(height) / float(width);
        return engine::Texture::FromCairo(width, height, [=](cairo_t* cr) {
            // The top ball first: the row in front hides its lower edge.
            for (int slot : {3, 0, 1, 2}) {
                const Rect sq = PictureBallSquare(slot, aspect);
                // Each ball needs the plain pixel transform back; otherwise the next translate
                // would be scaled by the previous ball's size.
                cairo_save(cr);
                cairo_translate(cr, sq.x * width, sq.y * height);
                cairo_scale(cr, sq.width * width, sq.height * height);
                BallArt::Paint(cr, BallSkins::Describe(skin, PictureBallId(slot)).Look);
                cairo_restore(cr);
            }
        });
    });
}

std::shared_ptr<engine::Texture> ShopArt::PickFrame(int width, int height) {
    return ShownArtCache::Fetch(
        "shop pick frame " + std::to_string(width) + "x" + std::to_string(height), [=] {
            return engine::Texture::FromCairo(width, height, [=](cairo_t* cr) {
                const float w = float(width), h = float(height);
                const float line = std::max(2.0f, w * 0.03f);
                // As drawn for the frame's reference size: 30 of its 376 units tall.
                const float radius = h * 30 / 376;
                // Glow: wide faint strokes under the frame.
                for (int k = 3; k >= 1; --k) {
                    const float grow = line * float(k) * 0.6f;
                    // The inset leaves room for the widest glow stroke, 2.8 lines, half of which
                    // falls outside the path. At a width of 200 the line is 6, the inset 9.6 and
                    // the glow reaches out 8.4, so it ends 1.2 pixels short of the edge.
                    const float inset = line * 1.6f;
                    CairoArt::RoundedRectangle(cr, {inset, inset, w - 2 * inset, h - 2 * inset}, radius);
                    CairoArt::Stroke(cr, Palette::Coins.WithAlpha(0.18f), line + grow);
                }
                const float inset = line * 1.6f;
                CairoArt::RoundedRectangle(cr, {inset, inset, w - 2 * inset, h - 2 * inset}, radius);
                CairoArt::Stroke(cr, Palette::Coins, line);
            });
        });
}

std::shared_ptr<engine::Texture> ShopArt::Home(int px, Color color) {
    return ShownArtCache::Fetch(IconKey("home", px, color), [=] {
        return engine::Texture::FromCairo(px, px, [=](cairo_t* cr) {
            cairo_scale(cr, px, px);
            // Roof, then the walls with a door cut out.
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(cr, 0.5, 0.12);
            cairo_line_to(cr, 0.9, 0.48);
            cairo_line_to(cr, 0.1, 0.48);
            cairo_close_path(cr);
            CairoArt::Fill(cr, color, true);
            // Stroking in the fill's colour with round joins softens the roof's corners and widens
            // it by 0.03.
            CairoArt::Stroke(cr, color, 0.06f);
            // Under the even-odd rule the door, lying inside the walls, counts twice and stays
            // transparent. The roof has to be filled separately: it overlaps the walls from 0.44
            // to 0.48, and in a shared path that strip would become a hole too.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            CairoArt::RoundedRectangle(cr, {0.22f, 0.44f, 0.56f, 0.44f}, 0.05f);
            CairoArt::RoundedRectangle(cr, {0.42f, 0.6f, 0.16f, 0.28f}, 0.04f);
            CairoArt::Fill(cr, color);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        });
    });
}

std::shared_ptr<engine::Texture> ShopArt::Facebook(int px, Color color) {
    return ShownArtCache::Fetch(IconKey("facebook", px, color), [=] {
        return engine::Texture::FromCairo(px, px, [=](cairo_t* cr) {
            cairo_scale(cr, px, px);
            // The "f" is cut out of the square.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            CairoArt::RoundedRectangle(cr, {0.1f, 0.1f, 0.8f, 0.8f}, 0.16f);
            // The letter is one closed outline inside the square's path, so even-odd leaves it
            // transparent. Its stem ends at 0.9, the square's lower edge, and is therefore open at
            // the bottom.
            cairo_move_to(cr, 0.56, 0.9);
            cairo_line_to(cr, 0.56, 0.58);
            cairo_line_to(cr, 0.46, 0.58);
            cairo_line_to(cr, 0.46, 0.46);
            cairo_line_to(cr, 0.56, 0.46);
            cairo_line_to(cr, 0.56, 0.38);
            cairo_curve_to(cr, 0.56, 0.26, 0.62, 0.22, 0.72, 0.22);
            cairo_line_to(cr, 0.76, 0.22);
            cairo_line_to(cr, 0.76, 0.33);
            cairo_line_to(cr, 0.72, 0.33);
            cairo_curve_to(cr, 0.69, 0.33, 0.68, 0.35, 0.68, 0.38);
            cairo_line_to(cr, 0.68, 0.46);
            cairo_line_to(cr, 0.76, 0.46);
            cairo_line_to(cr, 0.74, 0.58);
            cairo_line_to(cr, 0.68, 0.58);
            cairo_line_to(cr, 0.68, 0.9);
            cairo_close_path(cr);
            CairoArt::Fill(cr, color);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        });
    });
}

std::shared_ptr<engine::Texture> ShopArt::Instagram(int px, Color color) {
    return ShownArtCache::Fetch(IconKey("instagram", px, color), [=] {
        return engine::Texture::FromCairo(px, px, [=](cairo_t* cr) {
            cairo_scale(cr, px, px);
            CairoArt::RoundedRectangle(cr, {0.14f, 0.14f, 0.72f, 0.72f}, 0.2f);
            // Half the stroke falls outside the path, which brings the camera to 0.1..0.9, the
            // same extent as the square in Facebook.
            CairoArt::Stroke(cr, color, 0.08f);
            CairoArt::Circle(cr, {0.5f, 0.5f}, 0.16f);
            CairoArt::Stroke(cr, color, 0.08f);
            CairoArt::Circle(cr, {0.69f, 0.31f}, 0.045f);
            CairoArt::Fill(cr, color);
        });
    });
}

std::shared_ptr<engine::Texture> ShopArt::Rays(int px) {
    return ShownArtCache::Fetch("shop rays " + std::to_string(px), [=] {
        return engine::Texture::FromCairo(px, px, [=](cairo_t* cr) {
            const double c = px / 2.0, r = px / 2.0;
            constexpr int RayCount = 16;
            for (int i = 0; i < RayCount; ++i) {
                // Sixteen rays stand 22.5 degrees apart, each about 10 degrees wide. Centre and
                // radius are in pixels, as no scale is set here.
                const double a = 2 * Pi * i / RayCount, spread = Pi / RayCount * 0.45;
                cairo_move_to(cr, c, c);
                cairo_line_to(cr, c + r * std::cos(a - spread), c + r * std::sin(a - spread));
                cairo_line_to(cr, c + r * std::cos(a + spread), c + r * std::sin(a + spread));
                cairo_close_path(cr);
            }
            // Bright at the middle, gone at the rim.
            CairoArt::FillRadial(cr, {float(c), float(c)}, 0, {float(c), float(c)}, float(r),
                                 {{0, Palette::Coins.WithAlpha(0.85f)},
                                  {0.55f, Palette::Coins.WithAlpha(0.35f)},
                                  {1, Palette::Coins.WithAlpha(0)}});
            CairoArt::Circle(cr, {float(c), float(c)}, float(r * 0.45));
            CairoArt::FillRadial(cr, {float(c), float(c)}, 0, {float(c), float(c)}, float(r * 0.45),
                                 {{0, Color(1, 1, 1, 0.55f)}, {1, Color(1, 1, 1, 0)}});
        });
    });
}

}  // namespace app::art
