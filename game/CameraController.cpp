#include "game/CameraController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Zest {

using engine::WaitForSeconds;
namespace Tweens = engine::Tweens;

void CameraController::Start() {
    originPos = transform()->position();
    yzFactor = originPos.z / originPos.y;
}

void CameraController::Reset() {
    transform()->SetPosition(originPos);
}

engine::Routine CameraController::MoveAnimation(std::function<void()> midleMoveCallback,
                                                std::function<void()> finishMoveCallback) {
    engine::Transform* t = transform();
    engine::Handle<engine::Transform> camera(t);
    // Read before the first wait, so the slide back ends at the x the camera had when called.
    const float start = t->position().x;
    co_await WaitForSeconds(0.2f);
    if (!camera) co_return;
    Tweens::DOMoveX(t, MoveOffset, 0.3f).SetEase(engine::Ease::Linear);
    co_await WaitForSeconds(0.3f);
    if (midleMoveCallback) midleMoveCallback();
    // The callback may have destroyed the camera, so the handle is tested again before t is used.
    if (!camera) co_return;
    Tweens::DOMoveX(t, -MoveOffset, 0);
    co_await engine::WaitForEndOfFrame();
    if (!camera) co_return;
    Tweens::DOMoveX(t, start, 0.3f).SetEase(engine::Ease::Linear);
    co_await WaitForSeconds(0.3f);
    if (finishMoveCallback) finishMoveCallback();
}

float CameraController::ScreenRatio() const {
    return float(myCamera->pixelHeight()) / float(myCamera->pixelWidth());
}

void CameraController::SetZoomForOrthographicCamera(float leftEdge, float rightEdge, int numberOfItems) {
    const float r = ScreenRatio();
    const bool many = numberOfItems >= 9;
    float margin = 0;
    if (r > 2.0f)
        margin = many ? 3.0f : 2.5f;
    else if (r > 1.5f)
        margin = many ? 4.0f : 2.5f;
    else if (r > 1.2f)
        margin = many ? 6.5f : 4.5f;
    // Half the view height whose width spans both edges plus margin: edges -3 and 3, margin 2.5
    // and aspect 0.5 give 8.5.
    const float size =
        (std::fabs(leftEdge) + std::fabs(rightEdge) + margin) * (1 / myCamera->aspect()) * 0.5f;
    engine::Camera* camera = myCamera.get();
    Tweens::To(
        camera, [camera] { return camera->orthographicSize; },
        [camera](float s) { camera->orthographicSize = s; }, size, 0.5f);
}

void CameraController::CalculateFrustum(float distance) {
    frustumHeight = 2.0f * std::fabs(distance) * std::tan(myCamera->fieldOfView * 0.5f * 0.017453292f);
    frustumWidth = frustumHeight * myCamera->aspect();
}

float CameraController::CalculateZoomDistance(engine::Vector2 minPoint, engine::Vector2 maxPoint) {
    const float r = ScreenRatio();
    float margin = 0;
    if (r > 1.5f)
        margin = 1.0f;
    else if (r > 1.2f)
        margin = 4.0f;
    const float width = std::fabs(minPoint.x) + std::fabs(maxPoint.x) + 1.0f + margin;
    float distance = distanceFromCamera;
    CalculateFrustum(distance);
    // Backs off in steps of 0.1 until the width fits, leaving the frustum fields set for the
    // returned distance.
    while (width > frustumWidth) {
        distance += 0.1f;
        CalculateFrustum(distance);
    }
    return distance;
}

void CameraController::SetZoomForPerspectiveCamera(engine::Vector2 minPoint, engine::Vector2 maxPoint) {
    const float d = CalculateZoomDistance(minPoint, maxPoint);
    Tweens::DOMoveZ(transform(), -d, 0);
    // Keeps the starting y to z ratio: from y 5, z -10 the factor is -2, so d = 12 gives y 6, z
    // -12.
    Tweens::DOMoveY(transform(), -d / yzFactor, 0);
}

}  // namespace Zest
