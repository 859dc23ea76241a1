/*
 * Forwards calls on a handle to the Tweener it refers to. Each call looks the tweener up afresh
 * through Resolve and drops the pointer on return, since slots are reused for later tweens. The
 * setters return a copy of the handle, so a chain carries on harmlessly even after the tween has
 * died.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Manager serials start at 1, so 0 marks an empty handle. Find then checks serial, slot and
// generation; a recycled slot has a higher generation, so an old handle gets nullptr.
Tweener* Tween::Resolve() const {
    if (manager_ == 0 || !Engine::HasCurrent()) return nullptr;
    TweenManager* m = Engine::Current().FindService<TweenManager>();
    return m ? m->Find(manager_, slot_, generation_) : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    if (Tweener* t = Resolve()) t->SetEase(ease);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (Tweener* t = Resolve()) t->SetDelay(seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (Tweener* t = Resolve()) t->SetLoops(loops, type);
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
    if (Tweener* t = Resolve()) t->SetUpdate(ignoreTimeScale);
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (Tweener* t = Resolve()) t->SetRelative(relative);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (Tweener* t = Resolve()) t->SetOnUpdate(std::move(fn));
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (Tweener* t = Resolve()) t->SetOnComplete(std::move(fn));
    return *this;
}

Tween Tween::Pause() const {
    if (Tweener* t = Resolve()) t->Pause();
    return *this;
}

Tween Tween::Play() const {
    if (Tweener* t = Resolve()) t->Play();
    return *this;
}

void Tween::Kill(bool complete) const {
    if (Tweener* t = Resolve()) t->Kill(complete);
}

bool Tween::IsActive() const {
    return Resolve() != nullptr;
}

bool Tween::IsPlaying() const {
    Tweener* t = Resolve();
    return t && t->IsPlaying();
}

}  // namespace engine
