#pragma once
// Starting tweens. Each shortcut returns a Tween handle to chain options on:
//
//     Tweens::DOLocalMoveY(ball, 5, 1).SetDelay(0.5f).SetLoops(-1, LoopType::Yoyo);
//     Tweens::DORotate(spinner, {0, 0, -360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
//
// Timing: a tween made during frame N first advances in the tween phase of frame N + 1, by that frame's
// delta, wherever in frame N it was made (before the first frame counts as frame 0). Its start value is
// read then (after the delay, when there is one), so a tween started from another's OnComplete picks up
// where that one ended. The frame whose time reaches the duration applies the end value exactly and then
// calls OnUpdate and OnComplete. Tweens advance in creation order.
//
// Target: a tween normally belongs to an object. When that object is destroyed the tween dies without
// calling back, and its getter and setter are never called again, so they may hold raw pointers to the target
// or to anything the target owns (its object's other components die with it). The transform shortcuts use the
// transform itself as the target.
//
// Adding a shortcut for another property: a thin function over To(), next to the class it animates (the
// interface's are in engine/ui/UiTweens.h), e.g.:
//
//     namespace engine::Tweens {
//     inline Tween DOFade(CanvasGroup* group, float endValue, float duration) {
//         if (!group) return {};
//         return To(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
//                   endValue, duration);
//     }
//     }  // namespace engine::Tweens
//
// Keep the lambdas' captures within two pointers so they are stored without an allocation.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace Tweens {

// A value behind a getter and a setter. `target` owns what they touch; none (nullptr) ties the tween to
// no object, so it lives until it ends or is killed.
Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
         float endValue, float duration);
Tween To(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
         Vector3 endValue, float duration);
Tween To(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
         Color endValue, float duration);
// Slerps, the shortest way.
Tween To(const Object* target, std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
         Quaternion endValue, float duration);

// Transforms. A missing transform (nullptr) gives a handle to no tween.
Tween DOMove(Transform* t, Vector3 endValue, float duration);
Tween DOMoveX(Transform* t, float endValue, float duration);
Tween DOMoveY(Transform* t, float endValue, float duration);
Tween DOMoveZ(Transform* t, float endValue, float duration);
Tween DOLocalMove(Transform* t, Vector3 endValue, float duration);
Tween DOLocalMoveX(Transform* t, float endValue, float duration);
Tween DOLocalMoveY(Transform* t, float endValue, float duration);
Tween DOLocalMoveZ(Transform* t, float endValue, float duration);
// Euler angles in degrees. Fast slerps to the end rotation; FastBeyond360 runs the angles from the current
// ones (as read, 0 to 360) to the given ones, so {0, 0, -360} from rest is one full clockwise turn.
Tween DORotate(Transform* t, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
// Local scale; the float form scales all three axes alike.
Tween DOScale(Transform* t, Vector3 endValue, float duration);
Tween DOScale(Transform* t, float endValue, float duration);

// Calls `fn` once after `delay` seconds of game time (of unscaled time with `ignoreTimeScale`). With an
// owner, it is dropped when the owner is destroyed; Kill(owner) cancels it too.
Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale = false);
// The same after `delay` seconds of real time, which runs on while the game is paused (time-outs that
// must not wait for the player to come back).
Tween DelayedCallRealtime(const Object* owner, float delay, std::function<void()> fn);

// Kills every tween and delayed call of `target`; returns how many.
int Kill(const Object* target, bool complete = false);
// Storage for this many tweens, made up front. Sequences are not supported; the number is accepted.
void SetCapacity(int tweeners, int sequences);

}  // namespace Tweens

}  // namespace engine
