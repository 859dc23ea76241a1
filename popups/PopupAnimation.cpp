#include "popups/PopupAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "kit/SetShown.h"
#include "popups/BackKeyPanels.h"

namespace Zest {

using engine::Vector3;

void PopupAnimation::Awake() {
    BackKeyPanels::Register(
        this, [this] { return popupPanel ? popupPanel->gameObject() : nullptr; },
        [this] { return BackKeyPanels::Buttons(backKeyWaysOut); });
    if (maskPanel) {
        maskPanel->blocksRaycasts = false;
        maskPanel->alpha = 0;
    }
    SetShown(popupPanel, false);
}

void PopupAnimation::ShowAnimation(std::function<void()> callback) {
    if (isAnimating) {
        queued_.push_back({true, std::move(callback)});
        return;
    }
    Run({true, std::move(callback)});
}

void PopupAnimation::HideAnimation(std::function<void()> callback) {
    if (isAnimating) {
        queued_.push_back({false, std::move(callback)});
        return;
    }
    Run({false, std::move(callback)});
}

void PopupAnimation::ShowImmediately() {
    // During an animation this becomes an ordinary animated show, queued like the others.
    if (isAnimating) {
        // After what runs now, in order.
        queued_.push_back({true, nullptr});
        return;
    }
    if (maskPanel) {
        maskPanel->gameObject()->SetActive(true);
        maskPanel->blocksRaycasts = true;
        maskPanel->alpha = 1;
    }
    if (popupPanel) {
        popupPanel->gameObject()->SetActive(true);
        popupPanel->SetLocalScale(Vector3::one());
    }
    open_ = true;
}

void PopupAnimation::Run(Request request) {
    isAnimating = true;
    engine::Handle<PopupAnimation> self(this);
    auto done = [self, callback = std::move(request.callback)] {
        if (!self) return;
        // Cleared before the callback, so a show or hide asked for in it starts at once; Next then
        // sees isAnimating set again and leaves the queue for the end of that run.
        self->isAnimating = false;
        if (callback) callback();
        // Tested again, because the callback may have destroyed the popup.
        if (self) self->Next();
    };
    if (request.show) {
        // Set at the start of a show but cleared at the end of a hide, so isOpen stays true
        // through both animations.
        open_ = true;
        if (maskPanel) {
            maskPanel->blocksRaycasts = true;
            maskPanel->gameObject()->SetActive(true);
            maskPanel->alpha = 0;
            engine::Tweens::DOFade(maskPanel.get(), 1, FADE_ALPHA_TIME);
        }
        // With no panel to scale there is no tween to wait for, so the request completes at once.
        if (!popupPanel) {
            done();
            return;
        }
        popupPanel->gameObject()->SetActive(true);
        popupPanel->SetLocalScale(SMALL_SIZE);
        engine::Tweens::DOScale(popupPanel.get(), Vector3::one(), SCALE_TIME)
            .SetEase(engine::Ease::OutBack)
            .OnComplete(std::move(done));
        return;
    }
    auto closed = [self, done = std::move(done)] {
        if (self) {
            if (self->maskPanel) {
                // The mask starts to fade after the panel has shrunk: closing takes 0.3 + 0.2 =
                // 0.5 seconds to the eye, while the callback already runs after 0.3.
                engine::Tweens::DOFade(self->maskPanel.get(), 0, FADE_ALPHA_TIME);
                self->maskPanel->blocksRaycasts = false;
            }
            SetShown(self->popupPanel, false);
            self->open_ = false;
        }
        done();
    };
    if (!popupPanel) {
        closed();
        return;
    }
    engine::Tweens::DOScale(popupPanel.get(), SMALL_SIZE, SCALE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete(std::move(closed));
}

void PopupAnimation::Next() {
    if (isAnimating || queued_.empty()) return;
    Request next = std::move(queued_.front());
    queued_.pop_front();
    Run(std::move(next));
}

}  // namespace Zest
