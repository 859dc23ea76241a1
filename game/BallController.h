#pragma once
// One ball of the board: its id, the numbers that place it in a box, and the lift that moves it. A drag
// or a tap lifts the top ball over its box's mouth; it then joins another box, or goes back into its slot,
// as the board that listens to its events decides. The ball knows no board: it only says what happened.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Collider;
class DragGesture;
}  // namespace engine

namespace Zest {

class BoxController;

class BallController final : public engine::Script<BallController> {
public:
    // The lift from the slot to over the mouth.
    static constexpr float LIFT_TIME = 0.08f;
    // A refused drop: the ball shakes sideways in its slot.
    static constexpr float SHAKE_TIME = 0.3f;
    static constexpr float SHAKE_AMPLITUDE = 0.14f;
    static constexpr int SHAKE_SWINGS = 3;
    // A dragged ball is held this many balls (its drawn size) above the finger, whatever its tube
    // holds: its centre one ball up leaves half a ball between its edge and the finger.
    static constexpr float HELD_ABOVE_FINGER = 1.0f;
    // A drag let go over no box that takes it: the flight home into the slot.
    static constexpr float RETURN_TIME = 0.18f;

    // Set on each template of a skin and read from the ball wherever slots are computed.
    float BallHeight = 1;          // distance between two slots
    float BallStartY = 0;          // height of slot 0 above the box's origin
    float BallDistance = 1;        // pipe height per slot (template 0 sizes every pipe)
    engine::Vector3 RotateAxis{};  // extra Euler degrees per slot
    engine::Vector3 ScaleAxis{};   // scale taken off per slot
    // A soft halo behind the ball, shown while it is lifted; kept inactive otherwise. May be none.
    engine::Handle<engine::GameObject> glow;

    // What the ball tells the board that made it, which listens once: a kept ball (Recycle) only goes
    // back to the board that kept it, and raises nothing while it waits.
    // Lifted, by a tap or a finger (also a lifted ball a finger takes on).
    engine::Event<BallController*> OnPicked;
    // A finger takes the ball; raised before it is lifted.
    engine::Event<BallController*> OnDragStarted;
    // Carried to this drawn centre, in the camera's screen points: a listener sets HittingBox.
    engine::Event<BallController*, engine::Vector2, const engine::Camera*> OnDragged;
    // Let go with its drawn centre at this point (no camera: at no point). With no listener, it goes back.
    engine::Event<BallController*, engine::Vector2, const engine::Camera*> OnDragEnded;
    // A drop has come to rest in its slot.
    engine::Event<BallController*> OnLanded;

    // The box with room under the finger while the ball is dragged (none over its own box, a full box or
    // no box). The drop itself is decided where the finger is released.
    BoxController* HittingBox() const;
    void SetHittingBox(BoxController* box);
    BoxController* BelongToBox() const;
    int BallId() const { return ballId; }
    void SetBallId(int id) { ballId = id; }
    // The resting pose, taken from the ball the first time it is asked for.
    engine::Quaternion DefaultLocalRotation();
    engine::Vector3 DefaultLocalScale();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Kept for a later board (see BoardPool): a new identity, so nothing of the board it leaves reaches
    // it again (handles to it read as none; its tweens, routines and handlers end).
    void Recycle();
    // Taken again for a board: every field as a new copy of the template has it.
    void ResetFrom(const BallController& original);

    void Init(int ballId, BoxController* belongToBox);
    void Reset();
    void EnableCollider(bool shouldEnable);
    bool IsTopBall() const;
    // Set-up aid for a new template: tag, layer, name and place of a ball.
    void SetupBall();

    // Lifted over its box's mouth (by a tap or a drag) until it joins a box or is put back.
    bool IsLifted() const { return lifted; }
    // Carried by a finger right now.
    bool IsDragged() const { return dragged; }
    // Between joining a box and coming to rest in its slot.
    bool IsLanding() const { return landing.IsActive(); }

    // Raises the ball from its slot to over its box's mouth in LIFT_TIME (at once when a finger carries
    // it), with its glow and the pick sound; then OnPicked.
    void Lift(bool animate = true);
    // Where the ball is drawn, in the camera's screen points.
    engine::Vector2 DrawnCentre(const engine::Camera& camera) const;
    // How far above the finger a carried ball is drawn, in screen points of this camera.
    float HeldAboveFingerPixels(const engine::Camera& camera) const;
    // Back into its slot: at once, or in LIFT_TIME as the lift in reverse.
    void PutBack(bool animate);
    // A drag let go over no box (or its own): back into its slot in RETURN_TIME with a soft sound.
    void Return();
    // A drop the target box would not take: back into the slot with a little shake and the refusal sound.
    void Refuse();
    // The lift ends as the ball joins another box (whose drop animates it from where it is).
    void EndLift();
    // The tween that brings a joining ball to rest in its slot (the box's drop), and the landing sound
    // after `touchAfter` seconds, as it first touches the slot; a lift calls the sound off.
    void SetLanding(engine::Tween fall, float touchAfter);
    // The drop's end: the ball rests in its slot (OnLanded).
    void Landed();

    void HandleOn_DragStart(const engine::DragGesture& gesture);
    void HandleOn_Drag(const engine::DragGesture& gesture);
    void HandleOn_DragEnd(const engine::DragGesture& gesture);

private:
    void Subscribe();
    void Unsubscribe();
    void ShowGlow(bool show);
    // The ball's slot in its box, in the box's space.
    engine::Vector3 RestLocalPosition() const;
    // The world height the ball is lifted to (its drag slides on that plane).
    float LiftedHeight() const;
    // The touch's point on the horizontal plane at this height.
    engine::Vector3 TouchOnPlane(const engine::DragGesture& gesture, float height) const;
    // Where the ray through a screen point meets the horizontal plane at this height.
    engine::Vector3 ScreenOnPlane(const engine::Camera* camera, engine::Vector2 screen, float height,
                                  const engine::DragGesture& gesture) const;
    engine::Routine LandingSound(float after);

    // ResetFrom sets every field below.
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
    bool lifted = false;
    bool dragged = false;
    engine::Tween landing;
    engine::RoutineHandle landingSound;
    // The lift's or the way home's rise and fall, which a finger taking the ball stops.
    engine::Tween heightTween;
    int dragStartId = 0, dragId = 0, dragEndId = 0;
};

}  // namespace Zest
