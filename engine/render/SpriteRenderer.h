#pragma once
// A sprite in the world: drawn by the world pass as a quad placed by the transform (position,
// rotation, lossy scale) and projected through each camera, tinted by its colour.
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Script<SpriteRenderer, Renderable> {
public:
    Sprite sprite;
    Color color = Color::white();  // tint, including opacity
    Vector2 size{};                // world units before scaling; zero = the sprite's own size
    bool flipX = false, flipY = false;

    // Size in world units before the transform's scale.
    Vector2 drawSize() const { return size.x > 0 && size.y > 0 ? size : sprite.worldSize(); }

    void Draw(Renderer& renderer, const Camera::Projector& view) override;
    bool HashState(StateHash& h) const override;
};

}  // namespace engine
