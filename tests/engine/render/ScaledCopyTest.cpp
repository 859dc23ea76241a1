// Copies kept stretched to their on-screen size must draw the very pixels of a copy scaled each frame.
#include <cairo.h>
#include <gtest/gtest.h>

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

std::vector<Color> Frame(World& w) {
    w.renderer.RenderFrame();
    std::vector<Color> out;
    for (int y = 0; y < w.renderer.pixelHeight(); ++y)
        for (int x = 0; x < w.renderer.pixelWidth(); ++x) out.push_back(w.renderer.ReadPixel(x, y));
    return out;
}

struct Board {
    World w{270, 585};
    std::vector<SpriteRenderer*> balls;
    Board() {
        w.renderer.clearColor = Color::FromHex(0x1B2A4A);
        w.AddCamera({0, 0, -10})->orthographicSize = 5;
        auto red = Ball(Color::FromHex(0xE53935));
        for (int i = 0; i < 12; ++i) {
            SpriteRenderer* s =
                w.AddSprite(Color::white(), {-3.3f + float(i % 4) * 2.1f, -3 + float(i / 4) * 2.3f, 0},
                            {0.9f + 0.1f * float(i % 3), 0.9f});
            s->sprite = Sprite(red);
            // Some tinted and translucent, as a dimmed or fading ball.
            if (i % 3 == 1) s->color = Color(0.6f, 0.8f, 1, 0.7f);
            // One partly off the output: drawn scaled as ever.
            if (i == 11) s->transform()->SetPosition({4.9f, 0, 0});
            balls.push_back(s);
        }
    }
};

TEST(ScaledCopies, MatchCopiesScaledEachFrameAndAreBounded) {
    Board b;
    b.w.renderer.cacheScaledCopies = false;
    const std::vector<Color> direct = Frame(b.w);
    b.w.renderer.cacheScaledCopies = true;
    Frame(b.w);  // seen once
    const std::vector<Color> cached = Frame(b.w);
    EXPECT_GT(b.w.renderer.scaledCacheEntries(), 0);
    ASSERT_EQ(direct.size(), cached.size());
    int differing = 0;
    for (std::size_t i = 0; i < direct.size(); ++i)
        if (!(direct[i] == cached[i])) ++differing;
    EXPECT_EQ(differing, 0);

    // A moved ball keeps its stretched copy; a resized one gets another; the budget holds.
    b.balls[0]->transform()->SetPosition({-3.1f, -2.7f, 0});
    b.balls[2]->size = {1.4f, 1.3f};
    b.w.renderer.scaledCacheBudget = 120 * 120;
    Frame(b.w);
    const std::vector<Color> later = Frame(b.w);
    EXPECT_LE(b.w.renderer.scaledCachePixels(), 120 * 120);
    b.w.renderer.cacheScaledCopies = false;
    const std::vector<Color> laterDirect = Frame(b.w);
    differing = 0;
    for (std::size_t i = 0; i < later.size(); ++i)
        if (!(later[i] == laterDirect[i])) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace
