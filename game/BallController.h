#pragma once
// One ball of the board: its id, the numbers that place it in a box, and the drag that moves it. On
// release it joins the box under it or goes back where it was picked up; then the board is checked.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class DragGesture;
}  // namespace engine

namespace Zest {

class BoxController;

class BallController : public engine::Script<BallController> {
public:
    // Set on each template of a skin and read from the ball wherever slots are computed.
    float BallHeight = 1;          // distance between two slots
    float BallStartY = 0;          // height of slot 0 above the box's origin
    float BallDistance = 1;        // pipe height per slot (template 0 sizes every pipe)
    engine::Vector3 RotateAxis{};  // extra Euler degrees per slot
    engine::Vector3 ScaleAxis{};   // scale taken off per slot

    BoxController* HittingBox() const;
    void SetHittingBox(BoxController* box);
    BoxController* BelongToBox() const;
    int BallId() const { return ballId; }
    void SetBallId(int id) { ballId = id; }
    // The resting pose, taken from the ball the first time it is asked for.
    engine::Quaternion DefaultLocalRotation();
    engine::Vector3 DefaultLocalScale();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init(int ballId, BoxController* belongToBox);
    void Reset();
    void EnableCollider(bool shouldEnable);
    bool IsTopBall() const;
    // Set-up aid for a new template: tag, layer, name and place of a ball.
    void SetupBall();

    void HandleOn_DragStart(const engine::DragGesture& gesture);
    void HandleOn_Drag(const engine::DragGesture& gesture);
    void HandleOn_DragEnd(const engine::DragGesture& gesture);

private:
    void Unsubscribe();
    // The touch's point on the horizontal plane at this height.
    engine::Vector3 TouchOnPlane(const engine::DragGesture& gesture, float height) const;

    engine::Handle<BoxController> hittingBox;
    engine::Handle<BoxController> belongToBox;
    int ballId = 0;
    engine::Quaternion defaultLocalRotation{};
    bool gotDefaultLocalRotation = false;
    engine::Vector3 defaultLocalScale{1, 1, 1};
    bool gotDefaultLocalScale = false;
    engine::Vector3 startPos{};
    engine::Vector3 deltaPos{};
    engine::Handle<engine::Collider> ballCollder;
    int dragStartId = 0, dragId = 0, dragEndId = 0;
};

}  // namespace Zest
