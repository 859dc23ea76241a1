#pragma once
// A picture to draw: a texture, the part of it to show and how big a pixel is in the world.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                  // texture pixels (origin top left); empty = the whole texture
    float pixelsPerUnit = 100;  // texture pixels per world unit
    Vector2 pivot{0.5f, 0.5f};  // fraction of the rectangle (0, 0 = bottom left) placed at the position

    Sprite() = default;
    Sprite(std::shared_ptr<Texture> t, float ppu = 100) : texture(std::move(t)), pixelsPerUnit(ppu) {}
    Sprite(std::shared_ptr<Texture> t, Rect r, float ppu = 100)
        : texture(std::move(t)), rect(r), pixelsPerUnit(ppu) {}

    explicit operator bool() const { return texture != nullptr; }
    // The part shown, in texture pixels.
    Rect textureRect() const {
        if (rect.width > 0 && rect.height > 0) return rect;
        return texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect{};
    }
    // Its natural size in world units.
    Vector2 worldSize() const {
        Rect r = textureRect();
        return pixelsPerUnit > 0 ? Vector2(r.width / pixelsPerUnit, r.height / pixelsPerUnit) : Vector2{};
    }
};

}  // namespace engine
