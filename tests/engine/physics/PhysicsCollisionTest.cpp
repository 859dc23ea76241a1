/*
 * Checks when two solid colliders report the start and end of a collision: by moving, by becoming
 * a trigger and by being destroyed. Each test runs a known number of frames and compares the whole
 * log, so an extra, missing or reordered line fails it.
 */
#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace physics_test;

namespace {

struct PhysicsCollisions : ::testing::Test {
    Engine engine{OneStepPerFrame()};
    ContactLog log;
    PhysicsCollisions() { Log::SetEchoToStderr(false); }
};

TEST_F(PhysicsCollisions, TwoSolidCollidersEnterOnceAndExitWhenApart) {
    GameObject* wall = Place("wall", {0, 0, 0});
    AddBox(wall, {2, 2, 2});
    Record(wall, log);
    GameObject* ball = Place("ball", {-3, 0, 0});
    AddSphere(ball, 0.5f);
    Record(ball, log);

    engine.RunFrames(1);  // apart
    // The ball now reaches from -1.7 to -0.7, past the wall's face at x = -1.
    ball->transform()->SetPosition({-1.2f, 0, 0});
    engine.RunFrames(3);  // touching for three steps: one enter, no stays
    ball->transform()->SetPosition({-3, 0, 0});
    // The exit belongs to frame 5, the first after the move; frame 6 shows that it is not
    // repeated.
    engine.RunFrames(2);

    EXPECT_EQ(log, (ContactLog{
                       Line(2, "wall", "CollisionEnter", "ball"), Line(2, "ball", "CollisionEnter", "wall"),
                       Line(5, "wall", "CollisionExit", "ball"), Line(5, "ball", "CollisionExit", "wall")}));
}

TEST_F(PhysicsCollisions, TurningATouchingColliderIntoATriggerEndsTheCollision) {
    GameObject* wall = Place("wall", {0, 0, 0});
    AddBox(wall, {2, 2, 2});
    GameObject* ball = Place("ball", {0, 0, 0});
    auto* collider = AddSphere(ball, 0.5f);
    Record(ball, log);
    engine.RunFrames(1);
    // Nothing moves, yet the pair changes kind: the collision must end before the trigger contact
    // begins, both in frame 2.
    collider->isTrigger = true;
    engine.RunFrames(1);
    EXPECT_EQ(log,
              (ContactLog{Line(1, "ball", "CollisionEnter", "wall"), Line(2, "ball", "CollisionExit", "wall"),
                          Line(2, "ball", "TriggerEnter", "wall")}));
}

TEST_F(PhysicsCollisions, ADestroyedColliderEndsItsCollisions) {
    GameObject* wall = Place("wall", {0, 0, 0});
    AddBox(wall, {2, 2, 2});
    Record(wall, log);
    GameObject* ball = Place("ball", {0, 0, 0});
    AddSphere(ball, 0.5f);
    engine.RunFrames(1);
    Destroy(ball);
    // One frame is enough for the exit; the second shows that nothing follows it.
    engine.RunFrames(2);
    EXPECT_EQ(log, (ContactLog{Line(1, "wall", "CollisionEnter", "ball"),
                               Line(2, "wall", "CollisionExit", "ball")}));
}

}  // namespace
