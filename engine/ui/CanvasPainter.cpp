#include "engine/ui/CanvasPainter.h"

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
    Vector2 a = WorldToPixel(root.MultiplyPoint({0, 0, 0}));
    Vector2 b = WorldToPixel(root.MultiplyPoint({1, 0, 0}));
    pixelScale_ = Vector2::Distance(a, b);
    if (!(pixelScale_ > 0) || !std::isfinite(pixelScale_)) pixelScale_ = 1;
    return true;
}

void CanvasPainter::SetElement(const Matrix4x4& localToWorld, float alpha) {
    matrix_ = localToWorld;
    alpha_ = alpha;
}

Vector2 CanvasPainter::WorldToPixel(Vector3 world) const {
    if (world_) {
        Vector3 p = projector_.WorldToPixel(world);
        return {p.x, p.y};
    }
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
    Vector2 d{std::round(p.x) - p.x, std::round(p.y) - p.y};
    for (std::size_t i = std::size_t(first); i < vertices_.size(); ++i) vertices_[i].position += d;
}

void CanvasPainter::Flush(const Texture* texture) {
    if (!indices_.empty()) renderer_->DrawGeometry(texture, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
