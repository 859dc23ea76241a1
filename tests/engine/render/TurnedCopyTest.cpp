// Turned copies made by our own turn of the texels land exactly as SDL's turned copies do.
#include <SDL.h>
#include <cairo.h>

#include <cmath>
#include <vector>

#include "RenderTestWorld.h"

using namespace engine;
using rendertest::World;

namespace {

// A sprite with every kind of texel: opaque, translucent, clear, and colours that differ per channel.
std::shared_ptr<Texture> Coin(int w, int h) {
    return Texture::FromCairo(w, h, [w, h](cairo_t* cr) {
        cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 0.5, 0, 2 * M_PI);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 0.2, 0.4, 0.9, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.1, 0.3, 0.3);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_rectangle(cr, 1, 1, 3, h - 2);  // a bar along one side shows the turn's direction
        cairo_set_source_rgba(cr, 0, 1, 0, 1);
        cairo_fill(cr);
    });
}

std::shared_ptr<Texture> Backdrop(int w, int h) {
    return Texture::FromCairo(w, h, [w, h](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.1, 0.9, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.2, 0.7);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
}

struct Turned {
    Vector2 centre;
    Vector2 size;  // on screen; the texture's own size or stretched
    float angle;   // degrees, clockwise on screen
    Color tint;
};

void DrawTurned(Renderer& r, const Texture& t, const Turned& c) {
    const float rad = c.angle * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    auto at = [&](float x, float y) {
        return Vector2{c.centre.x + x * cs - y * sn, c.centre.y + x * sn + y * cs};
    };
    const float hw = c.size.x / 2, hh = c.size.y / 2;
    using V = Renderer::Vertex;
    std::vector<V> v = {{at(-hw, -hh), c.tint, {0, 0}},
                        {at(hw, -hh), c.tint, {1, 0}},
                        {at(hw, hh), c.tint, {1, 1}},
                        {at(-hw, hh), c.tint, {0, 1}}};
    r.DrawGeometry(&t, v, {0, 1, 2, 0, 2, 3});
}

std::vector<std::uint32_t> Frame(World& w) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < w.renderer.outputHeight(); ++y)
        for (int x = 0; x < w.renderer.outputWidth(); ++x) {
            const Color c = w.renderer.ReadPixel(x, y);
            pixels.push_back(std::uint32_t(c.r * 255 + 0.5f) << 16 | std::uint32_t(c.g * 255 + 0.5f) << 8 |
                             std::uint32_t(c.b * 255 + 0.5f));
        }
    return pixels;
}

int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace

TEST(TurnedCopy, LandsAsSdlsTurnedCopyOnEveryPixel) {
    World w(240, 200);
    auto backdrop = Backdrop(240, 200);
    const Color white = Color::white(), faded = Color::white().WithAlpha(0.45f),
                gold = Color(1, 0.8f, 0.3f, 0.9f);
    // Odd and even sizes, square and not; angles near and between the quarter turns, both ways; whole
    // and cut by each edge of the frame and by a clip; untinted, faded, tinted; at the texture's size
    // and stretched (kept copies or the scratch).
    struct Case {
        int w, h;
        std::vector<Turned> copies;
        bool clip;
    } cases[] = {
        {45,
         45,
         {{{120, 100}, {45, 45}, 17.3f, white},
          {{60, 50}, {45, 45}, -30.7f, white},
          {{180, 150}, {45, 45}, 89.9f, white},
          {{50, 160}, {45, 45}, 135, white}},
         false},
        {90,
         90,
         {{{5, 100}, {90, 90}, 45, white},
          {{235, 100}, {90, 90}, 200, white},
          {{120, 3}, {90, 90}, -179.5f, white},
          {{120, 197}, {90, 90}, 1, white}},
         false},
        {37,
         20,
         {{{120, 100}, {37, 20}, 63, faded},
          {{70, 60}, {37, 20}, 359.5f, gold},
          {{170, 60}, {37, 20}, 90.1f, white},
          {{-10, -5}, {37, 20}, 30, white}},
         false},
        {30,
         30,
         {{{120, 100}, {45, 45}, 25, white},
          {{60, 140}, {61, 33}, -70, faded},
          {{180, 60}, {45, 45}, 110, gold},
          {{180, 150}, {30, 30}, 90, white},
          {{60, 40}, {30, 30}, -180, white}},
         false},
        {45, 45, {{{100, 90}, {45, 45}, 33, white}, {{140, 110}, {45, 45}, -12, faded}}, true},
    };
    // At the first size the frame is the renderer's own surface, drawn on straight; at another, a texture.
    for (const bool resized : {false, true})
        for (const Case& c : cases) {
            if (resized) w.renderer.Resize(250, 210);
            SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << (c.clip ? ", clipped" : "")
                                              << (resized ? ", into a texture" : ", onto the surface"));
            auto coin = Coin(c.w, c.h);
            const int pass = w.renderer.AddPass(RenderOrder::Interface, [&](Renderer& r) {
                r.DrawTexture(*backdrop, {0, 0, 240, 200}, white);
                if (c.clip) r.SetClip({90, 80, 50, 37});
                for (const Turned& t : c.copies) DrawTurned(r, *coin, t);
                r.ClearClip();
            });
            // Frame after frame, as kept copies are made and then used.
            for (int frame = 0; frame < 4; ++frame) {
                w.renderer.ownTurnedCopies = true;
                w.renderer.Invalidate();
                w.engine.Frame();
                const auto ours = Frame(w);
                w.renderer.ownTurnedCopies = false;
                w.renderer.Invalidate();
                w.engine.Frame();
                EXPECT_EQ(Differences(ours, Frame(w)), 0) << "frame " << frame;
            }
            w.renderer.RemovePass(pass);
        }
}
