/*
 * Turns anchors, pivot, size and anchored position into the transform's local position, and back
 * again. Setters change an anchored value, then Apply moves this object where needed and
 * ApplyChildren passes a changed rectangle down the tree. A position or parent set directly goes
 * the opposite way: OnTransformChanged derives the anchored position from the local one. Binding
 * is lazy, and EnsureBound decides which side is the source, so it has to run before the anchored
 * position or the matrix is used.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

namespace {
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

// Reading other.anchoredPosition() binds the source first, so a source placed only by its local
// position still hands over a valid value. bound_ stays false, which makes the copy's first
// EnsureBound apply the values under its own parent.
RectTransform::RectTransform(const RectTransform& other)
    : Script<RectTransform, Transform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition()),
      anchoredValid_(true) {}

RectTransform* RectTransform::Create(const std::string& name, Transform* parent, Vector2 anchor,
                                     Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform* rt = Of(GameObject::Create(name, parent));
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* RectTransform::CreateStretched(const std::string& name, Transform* parent) {
    RectTransform* rt = Of(GameObject::Create(name, parent));
    rt->Stretch();
    return rt;
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt;
    return go->ReplaceTransform<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

// With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 10, the width is 200 * 0.5 +
// 10 = 110. Without a parent rectangle the size is sizeDelta alone.
Vector2 RectTransform::size() const {
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->size() : Vector2{};
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point in the parent's local space that the anchored position is measured from. For a parent
// 200 wide with a centred pivot, pr.x is -100, so both anchors at 1 give -100 + 200 = 100.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    return {pr.x + pr.width * Mix(anchorMin_.x, anchorMax_.x, pivot_.x),
            pr.y + pr.height * Mix(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::EnsureBound() const {
    if (bound_ && boundParent_ == parent()) return;
    auto* self = const_cast<RectTransform*>(this);
    bound_ = true;
    boundParent_ = parent();
    if (anchoredValid_) {
        // A copy placed under a new parent keeps its anchored values, as the template had them.
        self->Apply();
        self->ApplyChildren();
    } else {
        Vector3 local = localPosition();
        Vector2 ref = AnchorReference();
        anchoredPosition_ = {local.x - ref.x, local.y - ref.y};
        anchoredValid_ = true;
    }
}

void RectTransform::OnTransformChanged() {
    // A position written by Apply must not be read back as an outside change.
    if (applying_) return;
    // Someone set the local placement or the parent directly (tweens, SetParent keeping the world
    // placement): the anchored position follows the local one.
    bool parentChanged = !bound_ || boundParent_ != parent();
    Vector3 local = localPosition();
    Vector2 ref = AnchorReference();
    anchoredPosition_ = {local.x - ref.x, local.y - ref.y};
    anchoredValid_ = true;
    bound_ = true;
    boundParent_ = parent();
    // Under a new parent a stretched rectangle can change size, which moves its children. A mere
    // move leaves their local positions valid.
    if (parentChanged) ApplyChildren();
}

void RectTransform::Apply() {
    Vector2 ref = AnchorReference();
    Vector3 local = localPosition();
    Vector3 next{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, local.z};
    if (next == local) return;
    applying_ = true;
    SetLocalPosition(next);
    applying_ = false;
}

void RectTransform::ApplyChildren() {
    for (Transform* child : children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt) continue;
        // Binding comes first: a fresh child would otherwise be applied with its default anchored
        // position of zero and lose its placement.
        rt->EnsureBound();
        rt->Apply();
        // Only a child that stretches with this one changes size and moves its own children.
        if (rt->anchorMin_ != rt->anchorMax_) rt->ApplyChildren();
    }
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureBound();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    EnsureBound();
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Must run before the anchors change, since a fresh transform's anchored position is measured
    // from the old ones.
    EnsureBound();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
    ApplyChildren();
}

void RectTransform::SetPivot(Vector2 v) {
    EnsureBound();
    if (v == pivot_) return;
    pivot_ = v;
    Apply();
    ApplyChildren();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    EnsureBound();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    // No Apply here: the anchor reference depends on the parent, the anchors and the pivot, not on
    // this size.
    ApplyChildren();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, sizeDelta 100 and
// position 0 the offsets are -50 and 50; setting -30 gives d = 20, position 10 and sizeDelta 80,
// so they become -30 and 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Vector2 a = anchoredPosition();
    anchoredPosition_ = {a.x + d.x * (1 - pivot_.x), a.y + d.y * (1 - pivot_.y)};
    SetSizeDelta(sizeDelta_ - d);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 a = anchoredPosition();
    anchoredPosition_ = {a.x + d.x * pivot_.x, a.y + d.y * pivot_.y};
    SetSizeDelta(sizeDelta_ + d);
    // SetSizeDelta updates only the children, so this object's own move is applied here.
    Apply();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({0, 0});
    SetOffsetMax({0, 0});
}

// With a parent 400 wide and anchors at 0.25 and 0.75 the span is 200, so a value of 150 stores a
// sizeDelta of -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->size() : Vector2{};
    Vector2 d = sizeDelta_;
    if (axis == Axis::Horizontal)
        d.x = value - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        d.y = value - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // A copy not yet bound gets its local position here, before the matrix is read.
    EnsureBound();
    Rect r = rect();
    Matrix4x4 m = localToWorldMatrix();
    corners[0] = m.MultiplyPoint({r.x, r.y, 0});
    corners[1] = m.MultiplyPoint({r.x, r.yMax(), 0});
    corners[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    corners[3] = m.MultiplyPoint({r.xMax(), r.y, 0});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenPoint() const {
    // Pixel rectangles count from the top edge; screen points from the bottom.
    const Rect r = PixelRect();
    return {r.x + r.width / 2, Canvas::ScreenSize().y - (r.y + r.height / 2)};
}

Rect RectTransform::PixelRect() const {
    Canvas* canvas = Canvas::RootCanvasOf(this);
    if (canvas) canvas->Refresh();
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = canvas ? canvas->WorldToPixel(c[i]) : Canvas::OverlayWorldToPixel(c[i]);
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    // World y and pixel y run in opposite directions and the element may be rotated, so no corner
    // can be assumed to be the minimum.
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
