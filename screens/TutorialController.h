#pragma once
// The how-to-play overlay of the very first level: a hand that carries a ball from one tube to another,
// over and over, until the play button or the first drag closes it. The hand follows the board: it takes
// the solver's first move and the tubes' places on screen, read again every frame.
#include "base/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Zest {

class BoxController;
class LevelController;

class TutorialController : public Singleton<TutorialController> {
public:
    static constexpr float HAND_MOVE_TIME = 0.9f;
    static constexpr float HAND_REST_BEFORE = 0.3f;  // on the ball, before it is carried
    static constexpr float HAND_REST_AFTER = 0.4f;   // over the target tube, before it starts again

    engine::Handle<engine::Button> btnPlay;
    engine::Handle<engine::GameObject> container;
    // The hand, its pivot at the fingertip; hidden while the board has no move to show.
    engine::Handle<engine::RectTransform> imgHand;
    // The board it points at, and the camera that shows it.
    engine::Handle<LevelController> levelController;
    engine::Handle<engine::Camera> gameCamera;

    void Awake() override;
    void LateUpdate() override;

    void Show(bool shouldShow);
    bool IsShowing() const;
    void HandleOnButton_PlayClick();

    // Screen points (pixels, origin bottom left) of the shown move: the ball to lift and the mouth of the
    // tube it goes to. False while the board has no move.
    bool HandPath(engine::Vector3& from, engine::Vector3& to);
    // 0 on the ball, 1 over the target tube.
    float HandProgress() const { return handProgress; }

private:
    engine::Routine MoveHand();
    void PlaceHand();

    float handProgress = 0;
    engine::RoutineHandle handLoop;
    engine::Handle<BoxController> sourceBox;
    engine::Handle<BoxController> targetBox;
};

}  // namespace Zest
