#pragma once
#include <string>
// The placement of an interface element: a rectangle inside its parent's rectangle, given by anchors
// (fractions of the parent), a pivot (fraction of itself), the pivot's offset from the anchors and the
// size beyond the anchors' span. Units are canvas units, y up.
//
// The anchored values are the truth; the transform's local position follows them, so world positions,
// tweens of the local position and reparenting behave as for any other transform.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;

class RectTransform : public Script<RectTransform, Transform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // The object's rectangle transform, replacing a plain transform first when it has none.
    static RectTransform* Of(GameObject* go);
    // A new object under `parent` with a rectangle anchored at one point of the parent.
    static RectTransform* Create(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                                 Vector2 position, Vector2 size);
    // A new object under `parent` with a rectangle covering the parent.
    static RectTransform* CreateStretched(const std::string& name, Transform* parent);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Fills the parent's rectangle (anchors at its corners, no offsets).
    void Stretch();
    // Makes the size along one axis this much, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space: the pivot at the origin.
    Rect rect() const;
    Vector2 size() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Bounds of the world corners in the x-y plane.
    Rect WorldRect() const;
    // Bounds on the output in pixels (origin top left, y down), through the enclosing canvas.
    Rect PixelRect() const;
    // The middle of the element as a screen point (output pixels, origin bottom left, y up), where a
    // tap lands on it.
    Vector2 ScreenPoint() const;

    // Engine internals: keeps the local position in step after copies and reparenting.
    void EnsureBound() const;
    void OnTransformChanged() override;

private:
    RectTransform* parentRect() const;
    Vector2 AnchorReference() const;
    // Sets the local position from the anchored values.
    void Apply();
    // Children follow after this rectangle moved or changed size.
    void ApplyChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{};
    // A fresh transform takes its anchored position from the local one; a copy keeps its own.
    mutable bool anchoredValid_ = false;
    mutable bool bound_ = false;
    mutable const Transform* boundParent_ = nullptr;
    bool applying_ = false;
};

}  // namespace engine
