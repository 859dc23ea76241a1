#include "screens/TutorialController.h"

#include "engine/tween/Tweens.h"
#include "screens/SoundController.h"

namespace Zest {

void TutorialController::Awake() {
    if (btnPlay) btnPlay->onClick.Subscribe(this, [this] { HandleOnButton_PlayClick(); });
    if (container) container->SetActive(false);
}

void TutorialController::Show(bool shouldShow) {
    if (container) container->SetActive(shouldShow);
    if (imgHand) engine::Tweens::Kill(imgHand.get());
    if (shouldShow) MoveHand();
}

bool TutorialController::IsShowing() const {
    return container && container->activeSelf();
}

void TutorialController::HandleOnButton_PlayClick() {
    SoundController::Play("button");
    Show(false);
}

// From the first tube to the second, a short rest, then again from the start.
void TutorialController::MoveHand() {
    engine::RectTransform* hand = imgHand.get();
    if (!hand) return;
    hand->SetAnchoredPosition(handFrom);
    const engine::Vector2 to = handTo;
    engine::Handle<TutorialController> self(this);
    engine::Tweens::To(
        hand,
        [hand] {
            return engine::Vector3{hand->anchoredPosition().x, hand->anchoredPosition().y, 0};
        },
        [hand](engine::Vector3 v) {
            hand->SetAnchoredPosition({v.x, v.y});
        },
        engine::Vector3{to.x, to.y, 0}, HAND_MOVE_TIME)
        .SetEase(engine::Ease::InOutQuad)
        .SetDelay(0.3f)
        .OnComplete([self, hand] {
            engine::Tweens::DelayedCall(hand, 0.4f, [self] {
                if (self && self->IsShowing()) self->MoveHand();
            });
        });
}

}  // namespace Zest
