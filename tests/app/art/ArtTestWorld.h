#pragma once
// A headless engine with a renderer, to draw art into the frame and read its pixels back.
#include <gtest/gtest.h>
#include "support/PixelMatch.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace arttest {

using engine::Color;

// Nothing we draw is this colour, so it shows where a texture is transparent.
inline constexpr Color Backdrop = Color(1, 0, 1, 1);

inline ::testing::AssertionResult Near(Color got, Color want, float tolerance = 3.0f / 255) {
    return testsupport::ColorNear(got, want, tolerance);
}

// What a straight-alpha colour looks like over the backdrop.
inline Color Over(Color c, Color under = Backdrop) {
    return testsupport::Over(c, under);
}

struct World {
    explicit World(int width = 540, int height = 1170) {
        engine::RenderSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        std::string error;
        ok = renderer.Init(settings, &error);
        EXPECT_TRUE(ok) << error;
        renderer.clearColor = Backdrop;
    }

    // Shows each texture 1:1 with its top left corner at the given pixel, then renders a frame.
    struct Placed {
        std::shared_ptr<engine::Texture> texture;
        float x, y;
    };
    void Show(std::vector<Placed> placed) {
        renderer.AddPass(engine::RenderOrder::Interface, [placed](engine::Renderer& r) {
            for (const auto& p : placed)
                if (p.texture)
                    r.DrawTexture(*p.texture,
                                  {p.x, p.y, float(p.texture->width()), float(p.texture->height())},
                                  Color::white());
        });
        engine.Frame();
    }

    Color Pixel(float x, float y) { return renderer.ReadPixel(int(std::floor(x)), int(std::floor(y))); }
    bool Transparent(float x, float y) { return Near(Pixel(x, y), Backdrop, 1.5f / 255); }

    engine::Engine engine;
    engine::Renderer& renderer = engine.GetService<engine::Renderer>();
    bool ok = false;
};

}  // namespace arttest
