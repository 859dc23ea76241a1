#include "kit/PopupContainer.h"

#include "engine/core/GameObject.h"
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
    group->alpha = 0;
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
    FadeTo(group, 0, ANIM_TIME).OnComplete([group, finish = std::move(finishCallback)] {
        group->gameObject()->SetActive(false);
        if (finish) finish();
    });
}

}  // namespace Zest
