#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {

namespace {

// The tweener is already active when Create returns, but it does not advance in the frame it was
// created, which leaves the caller time to chain its settings. T must be one of the types in
// Tweener's track variant: float, Vector3, Quaternion or Color.
template <class T>
Tween Make(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
           float duration) {
    TweenManager& manager = TweenManager::Current();
    Tweener& t = manager.Create(target, duration);
    t.SetValue<T>(std::move(getter), std::move(setter), endValue);
    return manager.HandleOf(t);
}

// Axis is 0, 1 or 2 for x, y or z.
Tween MoveAxis(Transform* t, int axis, bool local, float endValue, float duration) {
    if (!t) return {};
    // The lambdas hold a bare pointer; passing t as target as well is what ends the tween before
    // they run on a destroyed transform.
    return Make<float>(
        t, [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; },
        [t, axis, local](float v) {
            // The position is read again on each step and only one component replaced, so tweens
            // on other axes, or other code moving the transform, keep their effect.
            Vector3 p = local ? t->localPosition() : t->position();
            p[axis] = v;
            local ? t->SetLocalPosition(p) : t->SetPosition(p);
        },
        endValue, duration);
}

Tween Rotate(Transform* t, Vector3 endValue, float duration, RotateMode mode, bool local) {
    if (!t) return {};
    // Euler angles are mixed as plain numbers, so whole turns survive: from 0 to -360 on z spins
    // once round. As a quaternion, -360 is the same rotation as 0, and the tween below would not
    // visibly turn.
    if (mode == RotateMode::FastBeyond360) {
        return Make<Vector3>(
            t, [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
            [t, local](Vector3 e) { local ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e); }, endValue,
            duration);
    }
    return Make<Quaternion>(
        t, [t, local] { return local ? t->localRotation() : t->rotation(); },
        [t, local](Quaternion q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); },
        Quaternion::Euler(endValue), duration);
}

}  // namespace

// A null target is accepted here: nothing then ends the tween early by itself, so whatever the
// getter and setter capture must outlive it.
Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
         float endValue, float duration) {
    return Make<float>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
         Vector3 endValue, float duration) {
    return Make<Vector3>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
         Color endValue, float duration) {
    return Make<Color>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(const Object* target, std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
         Quaternion endValue, float duration) {
    return Make<Quaternion>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween DOMove(Transform* t, Vector3 endValue, float duration) {
    // Without this check a null transform would make a tween with no target, whose getter would
    // then dereference null.
    if (!t) return {};
    return Make<Vector3>(
        t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, endValue, duration);
}

Tween DOMoveX(Transform* t, float endValue, float duration) {
    return MoveAxis(t, 0, false, endValue, duration);
}
Tween DOMoveY(Transform* t, float endValue, float duration) {
    return MoveAxis(t, 1, false, endValue, duration);
}
Tween DOMoveZ(Transform* t, float endValue, float duration) {
    return MoveAxis(t, 2, false, endValue, duration);
}

Tween DOLocalMove(Transform* t, Vector3 endValue, float duration) {
    if (!t) return {};
    return Make<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, endValue,
        duration);
}

Tween DOLocalMoveX(Transform* t, float endValue, float duration) {
    return MoveAxis(t, 0, true, endValue, duration);
}
Tween DOLocalMoveY(Transform* t, float endValue, float duration) {
    return MoveAxis(t, 1, true, endValue, duration);
}
Tween DOLocalMoveZ(Transform* t, float endValue, float duration) {
    return MoveAxis(t, 2, true, endValue, duration);
}

Tween DORotate(Transform* t, Vector3 endValue, float duration, RotateMode mode) {
    return Rotate(t, endValue, duration, mode, false);
}

Tween DOLocalRotate(Transform* t, Vector3 endValue, float duration, RotateMode mode) {
    return Rotate(t, endValue, duration, mode, true);
}

Tween DOScale(Transform* t, Vector3 endValue, float duration) {
    if (!t) return {};
    return Make<Vector3>(
        t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, endValue, duration);
}

Tween DOScale(Transform* t, float endValue, float duration) {
    return DOScale(t, Vector3{endValue, endValue, endValue}, duration);
}

// The delay is used as the duration of a tween that has no value track, so starting and applying
// it do nothing and only the completion callback is left. A delay of 0 or less still waits for the
// next frame's tween phase. If the owner is destroyed first, fn is not called.
Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale) {
    TweenManager& manager = TweenManager::Current();
    Tweener& t = manager.Create(owner, delay);
    t.SetOnComplete(std::move(fn));
    t.SetUpdate(ignoreTimeScale);
    return manager.HandleOf(t);
}

Tween DelayedCallRealtime(const Object* owner, float delay, std::function<void()> fn) {
    TweenManager& manager = TweenManager::Current();
    Tweener& t = manager.Create(owner, delay);
    t.SetOnComplete(std::move(fn));
    t.SetRealTime();
    return manager.HandleOf(t);
}

// With complete set, a pending DelayedCall of this target runs its function at once; without it,
// the function is dropped.
int Kill(const Object* target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}

void SetCapacity(int tweeners, int sequences) {
    TweenManager::Current().SetCapacity(tweeners, sequences);
}

}  // namespace engine::Tweens
