#pragma once
// Sits on the game camera: remembers where it started, puts it back, and plays the sideways move that
// carries the player from one level to the next. Also fits the camera to a row of boxes (not used by
// the level flow, which keeps the scene's framing).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

namespace Zest {

class CameraController : public engine::Script<CameraController> {
public:
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<CameraController> SharedInstance;

    // How far to the side the camera looks while the next board is built.
    static constexpr float MoveOffset = 8;

    engine::Handle<engine::Camera> myCamera;
    // The smallest distance CalculateZoomDistance gives.
    float distanceFromCamera = 10;

    engine::Vector3 OriginPos() const { return originPos; }
    float FrustumHeight() const { return frustumHeight; }
    float FrustumWidth() const { return frustumWidth; }
    float YzFactor() const { return yzFactor; }

    void Start() override;

    void Reset();
    // Either callback may be empty. The mid-move one runs while the camera looks away from the board.
    engine::Routine MoveAnimation(std::function<void()> midleMoveCallback,
                                  std::function<void()> finishMoveCallback);
    void SetZoomForOrthographicCamera(float leftEdge, float rightEdge, int numberOfItems);
    void SetZoomForPerspectiveCamera(engine::Vector2 minPoint, engine::Vector2 maxPoint);
    float CalculateZoomDistance(engine::Vector2 minPoint, engine::Vector2 maxPoint);
    void CalculateFrustum(float distance);

private:
    // The camera's pixel height over its pixel width.
    float ScreenRatio() const;

    engine::Vector3 originPos{};
    float frustumHeight = 0, frustumWidth = 0;
    float yzFactor = 0;
};

}  // namespace Zest
