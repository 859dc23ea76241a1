/*
 * Turns an image's settings into triangles for the canvas painter. Draw settles the rectangle and
 * tint, hands over to the geometry for the chosen type, and ends with a single Flush that binds
 * the sprite's texture, or none, to what was added. The helpers therefore only add vertices and
 * never flush. HashContent has to keep step with Draw: a setting that changes the picture but is
 * left out of the hash would leave a cached layer showing the old one.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Largest rectangle of the given width-to-height ratio centred in r. A 200 by 100 rectangle with
// aspect 1 becomes 100 by 100, moved right by 50. Empty rectangles and non-positive ratios come
// back unchanged, which also avoids dividing by zero.
Rect FitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // A multiplier of zero or less counts as 1. At 2, a sprite 200 pixels wide gives a width of
    // 100 units.
    float k = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    rt->SetSizeDelta({float(sprite->width()) / k, float(sprite->height()) / k});
}

bool Image::HashContent(StateHash& h) const {
    // The pointer alone would miss a texture whose contents or renderer handle change inside the
    // same object, hence the handle and version as well.
    h.Add(sprite.get());
    if (sprite) {
        h.Add(sprite->sdl());
        h.Add(sprite->version());
    }
    h.Add(type);
    h.Add(fillMethod);
    h.Add(fillOrigin);
    h.Add(fillAmount);
    h.Add(fillClockwise);
    h.Add(preserveAspect);
    h.Add(border);
    h.Add(fillCenter);
    h.Add(pixelsPerUnitMultiplier);
    return true;
}

void Image::Draw(CanvasPainter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // A sprite whose renderer has gone has nothing left to show.
    if (sprite && !sprite->sdl()) return;
    const Texture* tex = sprite.get();
    Rect r = rt->rect();
    Color c = drawColor();
    // Sliced images ignore preserveAspect and fill the whole rectangle.
    if (preserveAspect && tex && type != Type::Sliced && tex->height() > 0)
        r = FitAspect(r, float(tex->width()) / float(tex->height()));
    switch (type) {
        case Type::Simple:
            painter.AddQuad(r, {0, 0, 1, 1}, c);
            break;
        case Type::Sliced:
            if (tex)
                DrawSliced(painter, r, c);
            else
                painter.AddQuad(r, {0, 0, 1, 1}, c);
            break;
        case Type::Filled:
            DrawFilled(painter, r, c);
            break;
    }
    painter.Flush(tex);
}

// Builds a grid of 4 by 4 shared vertices and covers its nine cells with two triangles each. It
// reads the sprite without a check, so the caller must have one.
void Image::DrawSliced(CanvasPainter& painter, const Rect& r, Color c) const {
    const float tw = float(sprite->width()), th = float(sprite->height());
    if (tw <= 0 || th <= 0) return;
    float k = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    float left = border.left / k, right = border.right / k, bottom = border.bottom / k, top = border.top / k;
    // Corners shrink together when the rectangle is smaller than the two borders.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving a middle column
        // of no width instead of corners that overlap.
        float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    // Texture coordinates use the border in pixels before any scaling, so a shrunken corner still
    // shows its whole piece of the sprite. A left border of 16 on a 64 pixel texture ends at u =
    // 0.25.
    const float us[4] = {0, border.left / tw, 1 - border.right / tw, 1};
    const float vs[4] = {1, 1 - border.bottom / th, border.top / th, 0};  // texture v runs down
    int first = painter.vertexCount();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) painter.AddVertex({xs[i], ys[j]}, {us[i], vs[j]}, c);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Index of the cell's lower left vertex. Rows are 4 apart, so a + 4 is above it and a
            // + 5 diagonally opposite; the centre cell uses 5, 9, 10 and 6, counted from first.
            int a = first + j * 4 + i;
            painter.AddTriangle(a, a + 4, a + 5);
            painter.AddTriangle(a, a + 5, a + 1);
        }
}

// Cuts the picture instead of squeezing it: the texture rectangle is trimmed by the same fraction
// as the drawn one. An amount of 0.25 from the right draws the last quarter of the width with u
// from 0.75 to 1.
void Image::DrawFilled(CanvasPainter& painter, const Rect& r, Color c) const {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * amount;
            if (fillOrigin == int(OriginHorizontal::Right))
                painter.AddQuad({r.xMax() - w, r.y, w, r.height}, {1 - amount, 0, amount, 1}, c);
            else
                painter.AddQuad({r.x, r.y, w, r.height}, {0, 0, amount, 1}, c);
            break;
        }
        case FillMethod::Vertical: {
            float h = r.height * amount;
            // Texture v runs down, so filling from the top takes v from 0, while filling from the
            // bottom starts at 1 - amount.
            if (fillOrigin == int(OriginVertical::Top))
                painter.AddQuad({r.x, r.yMax() - h, r.width, h}, {0, 0, 1, amount}, c);
            else
                painter.AddQuad({r.x, r.y, r.width, h}, {0, 1 - amount, 1, amount}, c);
            break;
        }
        case FillMethod::Radial360:
            DrawRadial(painter, r, c, amount);
            break;
    }
}

// Draws a fan of triangles around the centre, from the origin side's middle to the swept angle.
void Image::DrawRadial(CanvasPainter& painter, const Rect& r, Color c, float amount) const {
    // Angles are taken on the unit square, so a quarter of the amount is a quarter of the rectangle.
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise fill steps backwards.
    const float sign = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * amount;
    const Vector2 centre = r.center();
    auto point = [&](float t) {
        float a = (start + sign * t) * Mathf::Deg2Rad;
        float cx = std::cos(a), cy = std::sin(a);
        // Dividing by the larger component pushes the point out from the circle to the edge of the
        // square: 45 degrees becomes (1, 1). That component is at least about 0.7, so it is never
        // zero.
        float m = std::max(std::fabs(cx), std::fabs(cy));
        float nx = cx / m, ny = cy / m;
        return painter.AddVertex({centre.x + nx * r.width / 2, centre.y + ny * r.height / 2},
                                 {(nx + 1) / 2, 1 - (ny + 1) / 2}, c);
    };
    int middle = painter.AddVertex(centre, {0.5f, 0.5f}, c);
    int previous = point(0);
    // The boundary bends at the corners, which sit 45 degrees past each side's middle.
    for (float corner = 45; corner < sweep; corner += 90) {
        int next = point(corner);
        painter.AddTriangle(middle, previous, next);
        previous = next;
    }
    painter.AddTriangle(middle, previous, point(sweep));
}

}  // namespace engine
