// Kept copies (stretched to their on-screen size, tints that hold baked in) must draw the pixels of copies
// drawn from their source each frame, within 1 per channel, and stay within their budget.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "RenderTestWorld.h"
#include "engine/render/CairoArt.h"

using namespace engine;
using rendertest::World;

namespace {

std::shared_ptr<Texture> Ball(Color c) {
    return Texture::FromCairo(100, 100, [c](cairo_t* cr) {
        CairoArt::Circle(cr, {50, 50}, 46);
        CairoArt::FillRadial(cr, {36, 34}, 4, {50, 50}, 46, {{0, Color::white()}, {0.3f, c}, {1, c * 0.5f}});
    });
}

// Drawn whether or not it changed: what is kept builds up over frames drawn, as in a game where
// something else on screen moves.
void Draw(World& w) {
    w.renderer.Invalidate();
    w.renderer.RenderFrame();
}

std::vector<Color> Frame(World& w) {
    Draw(w);
    std::vector<Color> out;
    for (int y = 0; y < w.renderer.pixelHeight(); ++y)
        for (int x = 0; x < w.renderer.pixelWidth(); ++x) out.push_back(w.renderer.ReadPixel(x, y));
    return out;
}

// Pixels whose colour is off by more than 1 in a channel.
int Differing(const std::vector<Color>& a, const std::vector<Color>& b) {
    EXPECT_EQ(a.size(), b.size());
    int n = 0;
    const float one = 1.5f / 255;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (std::fabs(a[i].r - b[i].r) > one || std::fabs(a[i].g - b[i].g) > one ||
            std::fabs(a[i].b - b[i].b) > one)
            ++n;
    return n;
}

// 36.5625 pixels a unit: a camera of half-height 8 over 585 rows.
constexpr float PixelsPerUnit = 585 / 16.0f;

struct Board {
    World w{270, 585};
    std::vector<SpriteRenderer*> balls;
    Board() {
        w.renderer.clearColor = Color::FromHex(0x1B2A4A);
        w.AddCamera({0, 0, -10})->orthographicSize = 8;
        auto red = Ball(Color::FromHex(0xE53935));
        for (int i = 0; i < 16; ++i) {
            SpriteRenderer* s =
                w.AddSprite(Color::white(), {-2.7f + float(i % 4) * 1.8f, -5.5f + float(i / 4) * 3.4f, 0},
                            {1.3f + 0.2f * float(i % 3), 1.3f});
            s->sprite = Sprite(red);
            // Some tinted and translucent, as a dimmed ball.
            if (i % 3 == 1) s->color = Color(0.6f, 0.8f, 1, 0.7f);
            // Two partly off the output, one of them tinted.
            if (i == 10) s->transform()->SetPosition({-3.6f, 1.3f, 0});
            if (i == 11) s->transform()->SetPosition({3.6f, 1.3f, 0});
            // One at its texture's own size, tinted.
            if (i == 15) {
                s->size = {100 / PixelsPerUnit, 100 / PixelsPerUnit};
                s->color = Color(0.8f, 0.6f, 1, 0.9f);
            }
            balls.push_back(s);
        }
    }
    // Frame k of an animation: balls 12 to 14 spin (14 partly off the output), 12 and 13 fade.
    void Animate(int k) {
        for (int i = 12; i < 15; ++i)
            balls[std::size_t(i)]->transform()->SetEulerAngles({0, 0, 23.0f * float(k) + 40.0f * float(i)});
        balls[14]->transform()->SetPosition({-3.6f, 6.6f, 0});
        balls[12]->color = Color(1, 1, 1, 0.2f + 0.07f * float(k));
        balls[13]->color = Color(0.9f, 0.7f, 1, 0.9f - 0.06f * float(k));
    }
};

TEST(ScaledCopies, MatchCopiesDrawnFromTheSourceAndAreBounded) {
    Board b;
    // The kept run first, frame after frame as a game draws them; then the same frames drawn directly.
    const int frames = 8;
    std::vector<std::vector<Color>> cached;
    long long settledPixels = 0;
    for (int k = 0; k < frames; ++k) {
        b.Animate(k);
        cached.push_back(Frame(b.w));
        if (k == 3) settledPixels = b.w.renderer.scaledCachePixels();
    }
    EXPECT_GT(b.w.renderer.scaledCacheEntries(), 0);
    // What fades changes every frame: nothing more is kept for it once the steady copies are.
    EXPECT_EQ(b.w.renderer.scaledCachePixels(), settledPixels);
    b.w.renderer.cacheScaledCopies = false;
    for (int k = 0; k < frames; ++k) {
        b.Animate(k);
        EXPECT_EQ(Differing(Frame(b.w), cached[std::size_t(k)]), 0) << "frame " << k;
    }

    // A moved ball keeps its copy; a resized one gets another; the budget holds.
    b.w.renderer.cacheScaledCopies = true;
    b.balls[0]->transform()->SetPosition({-2.5f, -5.2f, 0});
    b.balls[2]->size = {1.9f, 1.7f};
    b.w.renderer.scaledCacheBudget = 120 * 120;
    for (int k = 0; k < 3; ++k) Frame(b.w);
    const std::vector<Color> later = Frame(b.w);
    EXPECT_LE(b.w.renderer.scaledCachePixels(), 120 * 120);
    b.w.renderer.cacheScaledCopies = false;
    EXPECT_EQ(Differing(Frame(b.w), later), 0);
}

// What is kept for one sprite drawn frame after frame: a stretched copy for another size, and a copy
// with the tint baked in while the tint holds; nothing for what only changes.
TEST(ScaledCopies, KeepTheStretchAndTheTintsThatHold) {
    struct Case {
        const char* name;
        float size;  // units: 100 / PixelsPerUnit shows the texture at its own size
        bool tinted;
        bool fading;
        int entries;
    } cases[] = {
        {"plain at another size", 1, false, false, 1},
        {"tinted at another size", 1, true, false, 2},  // the stretch (drawn tinted until the tint held)
        {"fading at another size", 1, false, true, 1},
        {"plain at its own size", 100 / PixelsPerUnit, false, false, 0},
        {"tinted at its own size", 100 / PixelsPerUnit, true, false, 1},
        {"fading at its own size", 100 / PixelsPerUnit, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w{270, 585};
        w.AddCamera({0, 0, -10})->orthographicSize = 8;
        SpriteRenderer* s = w.AddSprite(Color::white(), {0, 0, 0}, {c.size, c.size});
        s->sprite = Sprite(Ball(Color::FromHex(0x1E88E5)));
        for (int k = 0; k < 6; ++k) {
            if (c.tinted) s->color = Color(0.5f, 0.9f, 0.7f, 0.8f);
            if (c.fading) s->color = Color(1, 1, 1, 0.9f - 0.1f * float(k));
            Draw(w);
        }
        EXPECT_EQ(w.renderer.scaledCacheEntries(), c.entries);
    }
}

}  // namespace
