#pragma once
// Turns interface geometry, given in an element's local canvas units, into the renderer's triangles.
// One painter is reused for every frame, so steady drawing allocates nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

class Canvas;
class Texture;

class CanvasPainter {
public:
    // Sets up one canvas; false when it cannot be seen (world space without a camera).
    bool Begin(Renderer& renderer, const Canvas& canvas);
    Renderer& renderer() const { return *renderer_; }

    // The element about to draw: its local-to-world matrix and the opacity of the groups above it.
    void SetElement(const Matrix4x4& localToWorld, float alpha);
    float alpha() const { return alpha_; }
    // Pixels per canvas unit of the whole canvas; text is rasterised at this scale.
    float pixelScale() const { return pixelScale_; }
    Vector2 ToPixel(Vector2 local) const;
    Vector2 WorldToPixel(Vector3 world) const;

    // Copies drawn for an effect (outline): shifted and recoloured until cleared.
    void SetEffect(Vector2 offset, Color color, bool useGraphicAlpha);
    void ClearEffect() { effect_ = false; }
    bool inEffect() const { return effect_; }

    // Geometry in element-local units; drawn and cleared by Flush.
    int AddVertex(Vector2 local, Vector2 uv, Color color);
    void AddTriangle(int a, int b, int c);
    // A rectangle with texture coordinates in texture space (v down).
    void AddQuad(const Rect& local, const Rect& uv, Color color);
    int vertexCount() const { return int(vertices_.size()); }
    // Moves the vertices from `first` on so that the first lands on a whole pixel (sharp text).
    void SnapToPixel(int first);
    void Flush(const Texture* texture);

    // Measuring, flushed geometry is only measured, not drawn (to find what a change will cover).
    void SetMeasuring(bool on) { measuring_ = on; }
    // Output pixels covered by the geometry flushed since SetElement, with a pixel to spare for
    // rounding and filtering; empty when nothing was flushed.
    Rect flushedBounds() const;

private:
    Renderer* renderer_ = nullptr;
    bool world_ = false;
    Camera::Projector projector_;
    float height_ = 0;
    float pixelScale_ = 1;
    Matrix4x4 matrix_;
    float alpha_ = 1;
    bool effect_ = false;
    Vector2 effectOffset_;
    Color effectColor_;
    bool effectUsesAlpha_ = true;
    std::vector<Renderer::Vertex> vertices_;
    std::vector<int> indices_;
    bool measuring_ = false;
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    bool any_ = false;
};

}  // namespace engine
