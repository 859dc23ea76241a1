/*
 * Maps a number in a range to anchor positions of a fill and a handle, and pointer positions back
 * to a number. Pointer input and the setters end in Set, which stores the value, updates the
 * visuals and then notifies. LateUpdate repeats the visual update, and shown_ lets it stop early
 * when nothing moved.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Script<Slider, Selectable>(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      direction(other.direction),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      value_(other.value_) {}

float Slider::Constrain(float v) const {
    // The limits are sorted, so a minValue above maxValue still gives a usable range.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const {
    return Constrain(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // Read through value(), so shown values are compared. If 8 is stored and maxValue drops to 5,
    // setting 5 raises no event.
    float before = value();
    value_ = Constrain(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it counts as the start.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v)));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // The track is the area the fill or the handle moves in.
    const RectTransform* track = nullptr;
    // The parent is used because the handle and the fill themselves move with the value.
    if (RectTransform* h = handleRect.get()) track = dynamic_cast<RectTransform*>(h->parent());
    if (!track)
        if (RectTransform* f = fillRect.get()) track = dynamic_cast<RectTransform*>(f->parent());
    if (!track) track = dynamic_cast<RectTransform*>(transform());
    if (!track || !e.canvas) return;
    Vector3 world;
    // A pointer that cannot be mapped leaves the value as it was.
    if (!e.canvas->PixelToWorld(e.position, world)) return;
    Vector3 local = track->InverseTransformPoint(world);
    Rect r = track->rect();
    float t = horizontal() ? Mathf::InverseLerp(r.x, r.xMax(), local.x)
                           : Mathf::InverseLerp(r.y, r.yMax(), local.y);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (n == shown_) return;
    shown_ = n;
    const int axis = horizontal() ? 0 : 1;
    auto along = [&](Vector2 v, float x) {
        if (axis == 0)
            v.x = x;
        else
            v.y = x;
        return v;
    };
    // Only the anchors along the axis change. At n = 0.25 a reversed fill spans 0.75 to 1 and the
    // handle sits at 0.75.
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        if (reversed()) {
            lo = along(lo, 1 - n);
            hi = along(hi, 1);
        } else {
            lo = along(lo, 0);
            hi = along(hi, n);
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed() ? 1 - n : n;
        handle->SetAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
    }
}

void Slider::Start() {
    // Outside 0..1, so the first update is not skipped.
    shown_ = -1;
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // The range is a plain field: a new maximum moves the fill without a new value.
    UpdateVisuals();
}

}  // namespace engine
