#pragma once
// A headless engine with an initialised renderer and helpers to place cameras and sprites.
#include <cairo.h>
#include <gtest/gtest.h>
#include "support/PixelMatch.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace rendertest {

using namespace engine;

// Two colours the render tests draw with, far apart in every channel but green.
inline const Color kRed = Color::FromHex(0xE53935);
inline const Color kBlue = Color::FromHex(0x1E88E5);

// Colours as they come back from an 8-bit frame.
inline ::testing::AssertionResult Near(Color got, Color want, float tolerance = 2.5f / 255) {
    return testsupport::ColorNear(got, want, tolerance);
}

inline std::shared_ptr<Texture> SolidTexture(Color c, int size = 16) {
    return Texture::FromCairo(size, size, [c](cairo_t* cr) {
        CairoArt::SetColor(cr, c);
        cairo_paint(cr);
    });
}

struct World {
    explicit World(int width = 540, int height = 1170) {
        RenderSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        std::string error;
        ok = renderer.Init(settings, &error);
        EXPECT_TRUE(ok) << error;
    }

    Camera* AddCamera(Vector3 position, bool orthographic = true, Vector3 euler = {}) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = orthographic;
        return cam;
    }

    SpriteRenderer* AddSprite(Color c, Vector3 position, Vector2 size = {1, 1}) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(position);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite(SolidTexture(c));
        sr->size = size;
        return sr;
    }

    // The frame pixel (origin top left) under a world point, as the camera sees it.
    Color PixelAt(const Camera& cam, Vector3 world) { return PixelOf(renderer, cam, world); }
    static Color PixelOf(Renderer& r, const Camera& cam, Vector3 world) {
        Vector3 s = cam.WorldToScreenPoint(world);
        return r.ReadPixel(int(std::floor(s.x)), int(std::floor(r.pixelHeight() - s.y)));
    }

    Engine engine;
    Renderer& renderer = engine.GetService<Renderer>();
    bool ok = false;
};

}  // namespace rendertest
