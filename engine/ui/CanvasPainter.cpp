/*
 * Collects vertices and triangle indices, already converted to output pixels, and hands them to
 * the renderer in batches of one texture. Begin picks the projection and empties the batch,
 * SetElement supplies the matrix and opacity, and Flush submits what was added. Positions and
 * colours are worked out as each vertex is added, so the matrix, opacity and effect must be set
 * before the vertices they are meant for.
 */
#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

bool CanvasPainter::Begin(Renderer& renderer, const Canvas& canvas) {
    renderer_ = &renderer;
    height_ = float(renderer.pixelHeight());
    world_ = canvas.renderMode == RenderMode::WorldSpace;
    if (world_) {
        Camera* cam = canvas.camera();
        if (!cam) return false;
        projector_ = cam->projector();
    }
    vertices_.clear();
    indices_.clear();
    effect_ = false;
    Matrix4x4 root = canvas.transform()->localToWorldMatrix();
    // Projects two points one unit apart on the canvas's x axis: under a root scale of 2 without a
    // camera they land 2 pixels apart, so pixelScale_ is 2.
    Vector2 a = WorldToPixel(root.MultiplyPoint({0, 0, 0}));
    Vector2 b = WorldToPixel(root.MultiplyPoint({1, 0, 0}));
    pixelScale_ = Vector2::Distance(a, b);
    // The negated comparison also catches NaN, which a plain <= 0 would let through.
    if (!(pixelScale_ > 0) || !std::isfinite(pixelScale_)) pixelScale_ = 1;
    return true;
}

void CanvasPainter::SetElement(const Matrix4x4& localToWorld, float alpha) {
    matrix_ = localToWorld;
    alpha_ = alpha;
    any_ = false;
}

Rect CanvasPainter::flushedBounds() const {
    if (!any_) return {};
    // Bounds of 10.3 to 20.6 in x give x0 = 9 and x1 = 22, a width of 13.
    const float x0 = std::floor(minX_) - 1, y0 = std::floor(minY_) - 1;
    const float x1 = std::ceil(maxX_) + 1, y1 = std::ceil(maxY_) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 CanvasPainter::WorldToPixel(Vector3 world) const {
    if (world_) {
        Vector3 p = projector_.WorldToPixel(world);
        return {p.x, p.y};
    }
    // Without a camera, world units are pixels with y up, so only y flips: at a height of 1920,
    // world y 100 becomes pixel y 1820.
    return {world.x, height_ - world.y};
}

Vector2 CanvasPainter::ToPixel(Vector2 local) const {
    return WorldToPixel(matrix_.MultiplyPoint({local.x, local.y, 0}));
}

void CanvasPainter::SetEffect(Vector2 offset, Color color, bool useGraphicAlpha) {
    effect_ = true;
    effectOffset_ = offset;
    effectColor_ = color;
    effectUsesAlpha_ = useGraphicAlpha;
}

int CanvasPainter::AddVertex(Vector2 local, Vector2 uv, Color color) {
    if (effect_) {
        // Added before the matrix is applied, so the offset scales and turns with the element.
        local += effectOffset_;
        float a = effectUsesAlpha_ ? effectColor_.a * color.a : effectColor_.a;
        color = effectColor_.WithAlpha(a);
    }
    color.a *= alpha_;
    vertices_.push_back({ToPixel(local), color, uv});
    return int(vertices_.size()) - 1;
}

void CanvasPainter::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void CanvasPainter::AddQuad(const Rect& local, const Rect& uv, Color color) {
    // Local y is up, texture v is down: the top edge takes the rectangle's first v.
    int bl = AddVertex({local.x, local.y}, {uv.x, uv.yMax()}, color);
    int tl = AddVertex({local.x, local.yMax()}, {uv.x, uv.y}, color);
    int tr = AddVertex({local.xMax(), local.yMax()}, {uv.xMax(), uv.y}, color);
    int br = AddVertex({local.xMax(), local.y}, {uv.xMax(), uv.yMax()}, color);
    AddTriangle(bl, tl, tr);
    AddTriangle(bl, tr, br);
}

void CanvasPainter::SnapToPixel(int first) {
    if (first < 0 || first >= int(vertices_.size())) return;
    Vector2 p = vertices_[std::size_t(first)].position;
    // One shift is applied to the whole run, which keeps the spacing between its vertices: a first
    // x of 10.3 moves them all by -0.3.
    Vector2 d{std::round(p.x) - p.x, std::round(p.y) - p.y};
    for (std::size_t i = std::size_t(first); i < vertices_.size(); ++i) vertices_[i].position += d;
}

void CanvasPainter::Flush(const Texture* texture) {
    if (!indices_.empty()) {
        for (int i : indices_) {
            // The bounds follow the indices, so vertices that no triangle uses do not widen them.
            if (i < 0 || i >= int(vertices_.size())) continue;
            const Vector2 p = vertices_[std::size_t(i)].position;
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            if (!any_) {
                minX_ = maxX_ = p.x;
                minY_ = maxY_ = p.y;
                any_ = true;
            } else {
                minX_ = std::min(minX_, p.x);
                maxX_ = std::max(maxX_, p.x);
                minY_ = std::min(minY_, p.y);
                maxY_ = std::max(maxY_, p.y);
            }
        }
        if (!measuring_) renderer_->DrawGeometry(texture, vertices_, indices_);
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
