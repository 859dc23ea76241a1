#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Parent and children are not copied: a clone starts unlinked, and Scene::Instantiate joins it to
// its new tree.
Transform::Transform(const Transform& other)
    : Script<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    ForgetWorld();
    OnTransformChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    ForgetWorld();
    OnTransformChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    ForgetWorld();
    OnTransformChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    if (worldKnown_) return world_;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldKnown_ = true;
    return world_;
}

void Transform::ForgetWorld(bool all) {
    if (!worldKnown_ && !all) return;
    worldKnown_ = false;
    for (Transform* child : children_) child->ForgetWorld(all);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for local.
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

// Multiplies the scales axis by axis, without regard to rotation between the levels.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) throw std::out_of_range("Transform child out of bounds");
    return children_[size_t(index)];
}

int Transform::GetSiblingIndex() const {
    // A root is looked up among the scene's roots; with no scene the search runs over its own
    // children, fails and gives 0.
    const auto& list =
        parent_ ? parent_->children_
                : (gameObject() && gameObject()->scene_ ? gameObject()->scene_->roots() : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // order of roots is creation order
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal: with 4 siblings the list now holds 3, so 3 is the last place and
    // a huge index lands there.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    parent_->OnTransformChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// For "a/b" each child named a is searched for b, and the next a is tried if that fails. Without a
// slash, substr takes the whole name.
Transform* Transform::Find(const std::string& name) const {
    auto slash = name.find('/');
    std::string head = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

void Transform::DetachFromParent() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_->OnTransformChanged();
        parent_ = nullptr;
        ForgetWorld();
    } else if (gameObject() && gameObject()->scene_) {
        gameObject()->scene_->RemoveRoot(this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this))
        throw std::invalid_argument("Cannot make an object a child of itself or of its own descendant");
    if (parent && gameObject() && parent->gameObject() &&
        gameObject()->scene_ != parent->gameObject()->scene_)
        throw std::invalid_argument("Cannot parent across scenes");
    // The world values are only needed to keep them.
    Vector3 wp, ws;
    Quaternion wr;
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    DetachFromParent();
    ForgetWorld();
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else if (gameObject() && gameObject()->scene_)
        gameObject()->scene_->AddRoot(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(wp) : wp;
        localRotation_ = parent_ ? (parent_->rotation().Inverse() * wr).Normalized() : wr;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        ForgetWorld(true);
    }
    if (parent_) parent_->OnTransformChanged();
    OnTransformChanged();
    if (gameObject()) gameObject()->RefreshActive(true);
}

}  // namespace engine
