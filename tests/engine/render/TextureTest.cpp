/*
 * Checks that textures made by cairo drawing, from a PNG or from streamed bytes reach the frame
 * with the right colours, and what happens to them without a renderer. Most tests make a texture,
 * let a pass draw it and compare pixels after a frame. Creating a texture needs an initialised
 * renderer, so a World has to exist first.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "RenderTestWorld.h"
#include "engine/core/Log.h"
#include "support/TempDataFolder.h"

using namespace engine;
using rendertest::Near;
using rendertest::World;

namespace {

// Draws the texture 1:1 at the top left corner of the frame.
void ShowAtCorner(World& w, const std::shared_ptr<Texture>& t) {
    // The pass holds its own shared_ptr, so the texture lives as long as the pass does, even when
    // the caller passed a temporary.
    w.renderer.AddPass(RenderOrder::Interface, [t](Renderer& r) {
        r.DrawTexture(*t, {0, 0, float(t->width()), float(t->height())}, Color::white());
    });
    w.engine.Frame();
}

TEST(RenderCairo, TextureShowsTheDrawnColourOverTheBackground) {
    struct Case {
        // The expected colour is drawn * alpha + background * (1 - alpha): white at 0.15 leaves
        // 0.85 of the background and adds 0.15 of white, and a clear texture leaves the background
        // as it was.
        Color drawn;
        Color background;
        Color expected;
    } cases[] = {
        {Color::FromHex(0x3D5AFE), Color::black(), Color::FromHex(0x3D5AFE)},
        {Color::FromHex(0xFFB300, 0.5f), Color::black(), Color::FromHex(0xFFB300) * 0.5f},
        {Color(1, 1, 1, 0.15f), Color::FromHex(0x1B2A4A),
         Color::FromHex(0x1B2A4A) * 0.85f + Color::white() * 0.15f},
        {Color::clear(), Color::FromHex(0x0E1626), Color::FromHex(0x0E1626)},
    };
    for (const auto& c : cases) {
        World w;
        w.renderer.clearColor = c.background;
        ShowAtCorner(w, rendertest::SolidTexture(c.drawn, 20));
        EXPECT_TRUE(Near(w.renderer.ReadPixel(10, 10), c.expected, 3.0f / 255));
    }
}

TEST(RenderCairo, ShapesAndGradientsLandWhereDrawn) {
    World w;
    const Color red = Color::FromHex(0xE53935), blue = Color::FromHex(0x1E88E5);
    auto art = Texture::FromCairo(200, 100, [&](cairo_t* cr) {
        CairoArt::RoundedRectangle(cr, {0, 0, 100, 100}, 30);
        CairoArt::FillLinear(cr, {0, 0}, {100, 0}, red, blue);
        CairoArt::Circle(cr, {150, 50}, 40);
        CairoArt::FillRadial(cr, {150, 50}, 0, {150, 50}, 40, {{0, Color::white()}, {1, blue}});
    });
    ASSERT_TRUE(art);
    ShowAtCorner(w, art);
    // Each expected mix follows from the distance. (2, 2) is about 39.6 from the corner's centre
    // at (30, 30), beyond the radius of 30, so it is cut away. x = 97 is 97% along the linear
    // gradient. (150, 12) is 38 of 40 out from the circle's centre, hence 95% blue.
    struct Case {
        int x, y;
        Color expected;
    } cases[] = {
        {2, 2, Color::black()},  // cut away by the corner radius
        {2, 50, red * 0.98f + blue * 0.02f},
        {97, 50, red * 0.03f + blue * 0.97f},
        {150, 50, Color::white()},                         // the radial gradient's centre
        {150, 12, blue * 0.95f + Color::white() * 0.05f},  // near its rim
        {195, 5, Color::black()},                          // outside the circle
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(w.renderer.ReadPixel(c.x, c.y), c.expected, 8.0f / 255)) << c.x << ", " << c.y;
}

TEST(RenderTexture, PngRoundTripAndMissingFile) {
    World w;
    w.renderer.clearColor = Color::FromHex(0x00C853);
    w.engine.Frame();
    const testsupport::TempDataFolder folder("texture");
    const auto path = folder / "frame.png";
    ASSERT_TRUE(w.renderer.SaveScreenshot(path.string()));

    auto png = Texture::FromPng(path.string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 540);
    EXPECT_EQ(png->height(), 1170);
    // With the background back to black, green at the sampled pixel can come only from the loaded
    // texture.
    w.renderer.clearColor = Color::black();
    ShowAtCorner(w, png);
    EXPECT_TRUE(Near(w.renderer.ReadPixel(300, 600), Color::FromHex(0x00C853)));

    LogCapture log;
    EXPECT_EQ(Texture::FromPng((path.parent_path() / "missing.png").string()), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "missing.png"));
}

TEST(RenderTexture, StreamingTextureShowsTheLatestPixels) {
    World w;
    auto video = Texture::Streaming(4, 4);
    ASSERT_TRUE(video);
    std::vector<Uint8> pixels(4 * 4 * 4);
    // Every pixel gets the same opaque colour, so stretching 4 x 4 to 40 x 40 cannot change it,
    // whatever filtering is used.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 0xFD;  // RGBA bytes in memory order
        pixels[i + 1] = 0xD8;
        pixels[i + 2] = 0x35;
        pixels[i + 3] = 0xFF;
    }
    video->Update(pixels.data(), 4 * 4);
    w.renderer.AddPass(RenderOrder::Interface, [video](Renderer& r) {
        r.DrawTexture(*video, {0, 0, 40, 40}, Color::white());
    });
    w.engine.Frame();
    EXPECT_TRUE(Near(w.renderer.ReadPixel(20, 20), Color::FromHex(0xFDD835)));
}

TEST(RenderTexture, WithoutARendererThereIsNoTexture) {
    // The engine exists but Init is not called on its renderer, so creation has to fail with a
    // null pointer and a logged error.
    Engine engine;
    LogCapture log;
    EXPECT_EQ(rendertest::SolidTexture(Color::white()), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "renderer is not initialised"));
}

TEST(RenderTexture, ATextureMayOutliveItsRenderer) {
    std::shared_ptr<Texture> kept;
    {
        // The world, and the renderer with it, is destroyed at the end of this block, while the
        // outer pointer still holds the texture.
        World w;
        kept = rendertest::SolidTexture(Color::white());
        ASSERT_TRUE(kept && kept->sdl());
    }
    // SDL freed it with the renderer; the object stays safe to hold and to drop.
    EXPECT_EQ(kept->sdl(), nullptr);
    // With no SDL texture behind it, the call has nothing to update; the test passes if this and
    // the reset return normally.
    kept->Update(nullptr, 0);
    kept.reset();
}

}  // namespace
