#include "kit/PopupContainer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Zest {

using engine::CanvasGroup;

namespace {

// Popups fade evenly, in and out.
engine::Tween FadeTo(CanvasGroup* group, float alpha, float duration) {
    return engine::Tweens::DOFade(group, alpha, duration).SetEase(engine::Ease::Linear);
}

}  // namespace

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
            engine::Tweens::DelayedCall(this, ANIM_TIME * group->alpha, std::move(*hideCallback_));
            *hideCallback_ = nullptr;
        }
    } else {
        group->alpha = 0;
    }
    group->gameObject()->SetActive(true);
    FadeTo(group, 1, ANIM_TIME).OnComplete(std::move(finishCallback));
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
