#pragma once
// Placement of a scene object: local values relative to the parent, world values derived from the chain.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Matrix4x4.h"

namespace engine {

class Transform : public Script<Transform> {
public:
    Transform() = default;
    Transform(const Transform& other);  // local values only; the copy has no parent and no children

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void Translate(Vector3 d) { SetPosition(position() + d); }

    // Hierarchy. Sibling order is draw order (and input order) for interface elements.
    Transform* parent() const { return parent_; }
    // Keeps the world placement when asked (the default), else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // A direct or deeper child by name; "a/b" walks the path.
    Transform* Find(const std::string& name) const;

    // Called when the parent, the order of children or a local value changes (for layout caches).
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // Forgets the kept world matrix here and below. Stops where none is kept (nothing below keeps one
    // then), unless `all`: after the hierarchy was rewired directly.
    void ForgetWorld(bool all = false);

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world matrix, kept until this or an ancestor moves: drawing and the frame's fingerprint ask
    // for it many times a frame. Computed as without keeping it, so the same bits.
    mutable Matrix4x4 world_;
    mutable bool worldKnown_ = false;
};

}  // namespace engine
