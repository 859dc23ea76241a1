/*
 * Checks which sprite ends up on top and which part of its texture it shows, by drawing
 * overlapping or spread-out sprites and reading the pixel under a world point. Within one camera,
 * depth decides first, then sortingOrder, then creation order; between cameras, the camera's own
 * depth comes first. The cameras sit at z = -10 and look towards positive z, so a smaller z is
 * nearer.
 */
#include "engine/render/SpriteRenderer.h"

#include "RenderTestWorld.h"

using namespace engine;
using rendertest::kBlue;
using rendertest::kRed;
using rendertest::Near;
using rendertest::World;

namespace {

TEST(RenderSort, NearerThenHigherOrderThenLaterIsOnTop) {
    struct Case {
        const char* what;
        float redZ;
        int redOrder;
        float blueZ;
        int blueOrder;
        Color top;
    } cases[] = {
        {"nearer wins over order", -1, 0, 0, 5, kRed},
        {"nearer wins, other way", 2, 9, 1, 0, kBlue},
        {"same depth, higher order", 0, 3, 0, 2, kRed},
        {"same depth and order, created later", 0, 0, 0, 0, kBlue},
    };
    for (const auto& c : cases) {
        for (bool orthographic : {true, false}) {
            World w;
            Camera* cam = w.AddCamera({0, 0, -10}, orthographic);
            // Red is created before blue in every case, so in the last one, where depth and order
            // tie, blue must win. In the first, red is 9 away and blue 10, and blue's order of 5
            // does not help it.
            SpriteRenderer* red = w.AddSprite(kRed, {0.5f, 0.5f, c.redZ}, {2, 2});
            SpriteRenderer* blue = w.AddSprite(kBlue, {0.5f, 0.5f, c.blueZ}, {2, 2});
            red->sortingOrder = c.redOrder;
            blue->sortingOrder = c.blueOrder;
            // With perspective the line through (0.5, 0.5, 0) crosses z = -1 at 0.45 and z = 2 at
            // 0.6, well inside quads that span -0.5 to 1.5.
            w.engine.Frame();
            // The line of sight through the centre meets both quads.
            EXPECT_TRUE(Near(w.PixelAt(*cam, {0.5f, 0.5f, 0}), c.top))
                << c.what << (orthographic ? " (orthographic)" : " (perspective)");
        }
    }
}

TEST(RenderSort, CamerasDrawTheirLayersInDepthOrder) {
    World w;
    Camera* back = w.AddCamera({0, 0, -10});
    Camera* front = w.AddCamera({0, 0, -10});
    back->depth = 0;
    front->depth = 1;
    // The masks are complements: the front camera sees layer 5 alone and the back camera all the
    // others, so no sprite is drawn twice.
    front->cullingMask = 1 << 5;
    back->cullingMask = ~(1 << 5);
    SpriteRenderer* red = w.AddSprite(kRed, {0, 0, -2}, {2, 2});  // nearer, but seen by the back camera
    SpriteRenderer* blue = w.AddSprite(kBlue, {0, 0, 0}, {2, 2});
    blue->gameObject()->SetLayer(5);
    SpriteRenderer* hidden = w.AddSprite(kBlue, {3, 3, 0}, {1, 1});
    hidden->gameObject()->SetLayer(5);
    hidden->SetEnabled(false);
    w.engine.Frame();
    // Blue is farther away than red, yet it shows because the camera with the higher depth draws
    // later. Both cameras share one position, so either can convert the point.
    EXPECT_TRUE(Near(w.PixelAt(*back, {0, 0, 0}), kBlue));
    EXPECT_TRUE(Near(w.PixelAt(*back, {3, 3, 0}), Color::black()));

    // Off the back camera's layers, the red one is gone; inactive objects draw nothing.
    red->gameObject()->SetLayer(5);
    blue->gameObject()->SetActive(false);
    w.engine.Frame();
    // Red has moved to layer 5, so it is now the front camera that draws it, with blue no longer
    // in its way.
    EXPECT_TRUE(Near(w.PixelAt(*back, {0, 0, 0}), kRed));
    red->gameObject()->SetLayer(0);
    back->SetEnabled(false);
    w.engine.Frame();
    // Red is back on layer 0, which only the disabled camera covers, so nothing draws it.
    EXPECT_TRUE(Near(w.PixelAt(*front, {0, 0, 0}), Color::black()));
}

TEST(RenderSort, TintFlipAndSourceRectangleShowTheRightTexels) {
    World w;
    Camera* cam = w.AddCamera({0, 0, -10});
    // Left half red, right half blue.
    auto halves = Texture::FromCairo(32, 16, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 16, 16);
        CairoArt::Fill(cr, kRed);
        cairo_rectangle(cr, 16, 0, 16, 16);
        CairoArt::Fill(cr, kBlue);
    });
    auto place = [&](Vector3 at) {
        auto* go = GameObject::Create("Halves");
        go->transform()->SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite(halves);
        sr->size = {2, 1};
        return sr;
    };
    place({-1.2f, 3, 0});
    SpriteRenderer* flipped = place({-1.2f, 0, 0});
    flipped->flipX = true;
    SpriteRenderer* cropped = place({-1.2f, -3, 0});
    // The source rectangle is in texels and is stretched over the whole 2 x 1 sprite, so even its
    // left half, sampled at x = -1.7, is blue.
    cropped->sprite.rect = {16, 0, 16, 16};  // the blue half only
    SpriteRenderer* tinted = place({1.2f, 3, 0});
    tinted->color = Color(1, 1, 1, 0.5f);
    w.engine.Frame();

    EXPECT_TRUE(Near(w.PixelAt(*cam, {-1.7f, 3, 0}), kRed));
    EXPECT_TRUE(Near(w.PixelAt(*cam, {-0.7f, 3, 0}), kBlue));
    EXPECT_TRUE(Near(w.PixelAt(*cam, {-1.7f, 0, 0}), kBlue));
    EXPECT_TRUE(Near(w.PixelAt(*cam, {-0.7f, 0, 0}), kRed));
    EXPECT_TRUE(Near(w.PixelAt(*cam, {-1.7f, -3, 0}), kBlue));
    // Half-transparent red over the black background leaves half of each red channel value.
    EXPECT_TRUE(Near(w.PixelAt(*cam, {0.7f, 3, 0}), kRed * 0.5f, 3.0f / 255));
}

}  // namespace
