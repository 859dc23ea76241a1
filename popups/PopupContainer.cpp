#include "popups/PopupContainer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "popups/BackKeyPanels.h"

namespace Zest {

using engine::CanvasGroup;

namespace {

// Popups fade evenly, in and out.
engine::Tween FadeTo(CanvasGroup* group, float alpha, float duration) {
    return engine::Tweens::DOFade(group, alpha, duration).SetEase(engine::Ease::Linear);
}

}  // namespace

void PopupContainer::Awake() {
    BackKeyPanels::Register(
        this, [this] { return cvGroup ? cvGroup->gameObject() : nullptr; },
        [this] { return BackKeyPanels::Buttons(backKeyWaysOut); });
}

void PopupContainer::Show(std::function<void()> finishCallback) {
    CanvasGroup* group = cvGroup.get();
    // A frame without content has nothing to fade; its caller still hears back.
    if (!group) {
        if (finishCallback) finishCallback();
        return;
    }
    if (hide_.IsActive() && group->gameObject()->activeSelf()) {
        // Shown again while fading out: turn round from where the fade is instead of ending hidden. The
        // hide's caller still hears back once, when its fade would have ended.
        hide_.Kill();
        if (hideCallback_ && *hideCallback_) {
            // Not on this component: the wait must outlive a switched-off frame, as the fade would have.
            engine::Engine::Current().StartRoutine(CallAfter(
                engine::Handle<PopupContainer>(this), ANIM_TIME * group->alpha, std::move(*hideCallback_)));
            *hideCallback_ = nullptr;
        }
    } else {
        group->alpha = 0;
    }
    group->gameObject()->SetActive(true);
    FadeTo(group, 1, ANIM_TIME).OnComplete(std::move(finishCallback));
}

engine::Routine PopupContainer::CallAfter(engine::Handle<PopupContainer> self, float seconds,
                                          std::function<void()> callback) {
    co_await engine::WaitForSeconds(seconds);
    // Dropped with the frame, as its fade would have been.
    if (self && callback) callback();
}

void PopupContainer::Hide(std::function<void()> finishCallback) {
    CanvasGroup* group = cvGroup.get();
    if (!group) {
        if (finishCallback) finishCallback();
        return;
    }
    // Also from a frame that is hidden already: the caller waits for the fade either way.
    auto callback = std::make_shared<std::function<void()>>(std::move(finishCallback));
    hideCallback_ = callback;
    hide_ = FadeTo(group, 0, ANIM_TIME).OnComplete([group, callback] {
        group->gameObject()->SetActive(false);
        auto finish = std::move(*callback);
        *callback = nullptr;
        if (finish) finish();
    });
}

}  // namespace Zest
