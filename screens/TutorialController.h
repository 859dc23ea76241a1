#pragma once
// The how-to-play overlay of the very first level: a hand that carries a ball from one tube to another,
// over and over, until the play button or the first drag closes it.
#include "base/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Zest {

class TutorialController : public Singleton<TutorialController> {
public:
    static constexpr float HAND_MOVE_TIME = 0.9f;

    engine::Handle<engine::Button> btnPlay;
    engine::Handle<engine::GameObject> container;
    // The hand and the two anchored positions it moves between.
    engine::Handle<engine::RectTransform> imgHand;
    engine::Vector2 handFrom;
    engine::Vector2 handTo;

    void Awake() override;

    void Show(bool shouldShow);
    bool IsShowing() const;
    void HandleOnButton_PlayClick();

private:
    void MoveHand();
};

}  // namespace Zest
