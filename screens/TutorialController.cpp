#include "screens/TutorialController.h"

#include <optional>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "kit/ButtonSound.h"

namespace Zest {

void TutorialController::Awake() {
    ButtonSound::Bind(btnPlay.get(), this, [this] { HandleOnButton_PlayClick(); });
    if (container) container->SetActive(false);
}

void TutorialController::Show(bool shouldShow) {
    if (container) container->SetActive(shouldShow);
    handLoop.Stop();
    engine::Tweens::Kill(this);
    sourceBox = nullptr;
    targetBox = nullptr;
    if (shouldShow) {
        handLoop = StartRoutine(MoveHand());
        PlaceHand();
    }
}

bool TutorialController::IsShowing() const {
    return container && container->activeSelf();
}

void TutorialController::HandleOnButton_PlayClick() {
    Show(false);
}

// On the ball a moment, carried over to the target tube, a short rest there, then again from the ball.
engine::Routine TutorialController::MoveHand() {
    while (IsShowing()) {
        handProgress = 0;
        co_await engine::WaitForSeconds(HAND_REST_BEFORE);
        engine::Tweens::To(
            this, [this] { return handProgress; }, [this](float v) { handProgress = v; }, 1.0f,
            HAND_MOVE_TIME)
            .SetEase(engine::Ease::InOutQuad);
        co_await engine::WaitForSeconds(HAND_MOVE_TIME + HAND_REST_AFTER);
    }
}

void TutorialController::LateUpdate() {
    if (IsShowing()) PlaceHand();
}

bool TutorialController::HandPath(engine::Vector3& from, engine::Vector3& to) {
    LevelController* level = levelController.get();
    engine::Camera* camera = gameCamera.get();
    if (!level || !camera) return false;
    // The move is taken once per board: a new board (or a box gone) asks the solver again.
    if (!sourceBox || !targetBox) {
        sourceBox = nullptr;
        targetBox = nullptr;
        const std::optional<BallMove> move = level->NextMove();
        const auto& boxes = level->Boxes();
        if (!move || move->from < 0 || move->to < 0 || std::size_t(move->from) >= boxes.size() ||
            std::size_t(move->to) >= boxes.size())
            return false;
        sourceBox = boxes[std::size_t(move->from)];
        targetBox = boxes[std::size_t(move->to)];
        if (!sourceBox || !targetBox) return false;
    }
    const std::vector<BallController*> balls = sourceBox->GetBalls();
    if (balls.empty()) return false;
    engine::Transform* mouth =
        targetBox->dropBallFrom ? targetBox->dropBallFrom.get() : targetBox->transform();
    from = camera->WorldToScreenPoint(balls.back()->transform()->position());
    to = camera->WorldToScreenPoint(mouth->position());
    return true;
}

// Placed from the board every frame, so a relaid board or a resized window keeps the hand on its tubes.
void TutorialController::PlaceHand() {
    engine::RectTransform* hand = imgHand.get();
    if (!hand) return;
    engine::Vector3 from, to;
    const bool hasMove = HandPath(from, to);
    if (hand->gameObject()->activeSelf() != hasMove) hand->gameObject()->SetActive(hasMove);
    if (!hasMove) return;
    const engine::Vector3 at = engine::Vector3::Lerp(from, to, handProgress);
    engine::Canvas* canvas = engine::Canvas::RootCanvasOf(hand);
    engine::Vector3 world;
    // Screen points count from the bottom, output pixels from the top.
    const float height = float(gameCamera->pixelHeight());
    if (!canvas || !canvas->PixelToWorld({at.x, height - at.y}, world)) return;
    hand->SetPosition({world.x, world.y, hand->position().z});
}

}  // namespace Zest
