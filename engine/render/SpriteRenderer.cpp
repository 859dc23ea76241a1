#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

void SpriteRenderer::Draw(Renderer& renderer, const Camera::Projector& view) {
    if (!sprite.texture || !sprite.texture->sdl() || color.a <= 0) return;
    Vector2 s = drawSize();
    if (s.x <= 0 || s.y <= 0) return;

    // The pivot lands on the object's origin: a width of 2 with pivot.x 0.5 gives x0 = -1 and x1 =
    // 1.
    const float x0 = -sprite.pivot.x * s.x, x1 = x0 + s.x;
    const float y0 = -sprite.pivot.y * s.y, y1 = y0 + s.y;
    Rect src = sprite.textureRect();
    const float tw = float(sprite.texture->width()), th = float(sprite.texture->height());
    float u0 = src.x / tw, u1 = src.xMax() / tw;
    float vTop = src.y / th, vBottom = src.yMax() / th;
    if (flipX) std::swap(u0, u1);
    // Flipping swaps only texture coordinates, so the quad keeps its place even with an off-centre
    // pivot.
    if (flipY) std::swap(vTop, vBottom);

    // Corners counter-clockwise from the bottom left, in world units of the object.
    const Vector3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const Vector2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    Matrix4x4 m = transform()->localToWorldMatrix();
    Renderer::Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 p = view.WorldToPixel(m.MultiplyPoint(local[i]));
        if (!view.orthographic && p.z <= 0) return;  // crosses the camera plane
        v[i] = {{p.x, p.y}, color, uv[i]};
    }
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.DrawGeometry(sprite.texture.get(), v, 4, indices, 6);
}

bool SpriteRenderer::HashState(StateHash& h) const {
    h.Add(sprite.texture.get());
    if (sprite.texture) sprite.texture->HashState(h);
    h.Add(sprite.rect);
    h.Add(sprite.pixelsPerUnit);
    h.Add(sprite.pivot);
    h.Add(color);
    h.Add(size);
    h.Add(flipX);
    h.Add(flipY);
    return true;
}

}  // namespace engine
