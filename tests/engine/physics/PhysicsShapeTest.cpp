/*
 * Checks the geometry behind the contacts: whether boxes and spheres overlap when turned, scaled
 * or mirrored, and how large their world bounds are. The overlap cases go through the whole
 * engine, with a trigger box, one other object and a single step whose log shows the answer. The
 * bounds cases ask the collider directly and run no frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ContactRecorder.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace physics_test;

namespace {

// A trigger box of size 2 at the origin, unless the case turns it, and one other collider; does one
// step report them overlapping?
struct OverlapCase {
    const char* name;
    // In degrees, applied to the trigger box only.
    Vector3 boxEuler;
    // Must name its colliding object "other", since the expected line contains that name.
    std::function<void()> other;
    bool overlaps;
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

void SmallBall(Vector3 p) {
    AddSphere(Place("other", p), 0.1f);
}
void TurnedCube(Vector3 p, Vector3 euler) {
    GameObject* go = Place("other", p);
    go->transform()->SetRotation(Quaternion::Euler(euler));
    AddBox(go, {2, 2, 2});
}
// A ball of radius 0.5 at x = 2.2 under a parent scaled along x.
void BallUnderScaledParent(float parentScaleX) {
    GameObject* parent = Place("parent", {0, 0, 0});
    parent->transform()->SetLocalScale({parentScaleX, 1, 1});
    // The position is in world space, so the ball stays at x = 2.2 whatever the parent's scale.
    // With scale 1 it reaches down to 1.7 and misses the box's face at 1.
    GameObject* ball = Place("other", {2.2f, 0, 0}, parent->transform());
    AddSphere(ball, 0.5f);
}

std::vector<OverlapCase> OverlapCases() {
    return {
        {"BallBesideAFace",
         {0, 0, 0},
         [] {
             // Reaches down to x = 1.2, short of the face at 1.
             SmallBall({1.3f, 0, 0});
         },
         false},
        // Turned 45 degrees about z, the box's corner reaches sqrt(2) along x.
        {"BallByTheCornerOfATurnedBox",
         {0, 0, 45},
         [] {
             // The same ball as before: its near side at 1.2 now lies inside the corner, which
             // reaches 1.414.
             SmallBall({1.3f, 0, 0});
         },
         true},
        {"BallJustTouching",
         {0, 0, 0},
         [] {
             // The ball's near side is exactly at x = 1, the box's face. Contact without depth
             // counts as overlap.
             AddSphere(Place("other", {1.5f, 0, 0}), 0.5f);
         },
         true},
        // A cube turned 45 degrees about z shows a face to the box's corner: apart although their bounds
        // overlap, then close enough for the corner to reach in.
        {"TurnedCubeFacingTheCornerApart",
         {0, 0, 0},
         [] {
             // Along the diagonal the centres are 1.8 * sqrt(2) = 2.546 apart, while the corner
             // reaches 1.414 and the cube's face 1, together 2.414. On the x axis alone the cube
             // reaches down to 0.386, so a comparison of bounds would wrongly report a contact.
             TurnedCube({1.8f, 1.8f, 0}, {0, 0, 45});
         },
         false},
        {"TurnedCubeFacingTheCornerReached",
         {0, 0, 0},
         [] {
             // Now the centres are 2.263 apart along the diagonal, less than 2.414.
             TurnedCube({1.6f, 1.6f, 0}, {0, 0, 45});
         },
         true},
        // Only an axis across two edges separates these: no face of either box does.
        {"CubesApartOnlyAcrossEdges",
         {0, 0, 0},
         [] {
             // Along the diagonal between y and z the centres are about 3.25 apart. The box
             // reaches 1.41 that way and the cube at most 1.73, half its space diagonal, so a gap
             // remains.
             TurnedCube({0, 2.3f, 2.3f}, {45, 0, 45});
         },
         false},
        {"CubesCrossingAtEdges",
         {0, 0, 0},
         [] {
             // The centres are about 2.40 apart on that diagonal. The box's 1.41 and the cube's
             // reach of at least 1 now close the gap.
             TurnedCube({0, 1.7f, 1.7f}, {45, 0, 45});
         },
         true},
        {"BallUnderUnscaledParent", {0, 0, 0}, [] { BallUnderScaledParent(1); }, false},
        // Radius 0.5 times 3 reaches from 2.2 to 0.7.
        {"BallUnderScaledParent", {0, 0, 0}, [] { BallUnderScaledParent(3); }, true},
        {"MirroredCube",
         {0, 0, 0},
         [] {
             GameObject* go = Place("other", {1.8f, 0, 0});
             // The half width is 0.5 * 2 = 1 whatever the sign of the scale, so the cube spans x =
             // 0.8 to 2.8 and reaches into the box.
             go->transform()->SetLocalScale({-2, 1, 1});
             AddBox(go, {1, 1, 1});
         },
         true},
    };
}

class PhysicsOverlap : public ::testing::TestWithParam<OverlapCase> {
protected:
    Engine engine{OneStepPerFrame()};
    ContactLog log;
};

TEST_P(PhysicsOverlap, OneStepFindsWhatTouches) {
    GameObject* box = Place("box", {0, 0, 0});
    box->transform()->SetRotation(Quaternion::Euler(GetParam().boxEuler));
    AddBox(box, {2, 2, 2}, true);
    Record(box, log);
    GetParam().other();
    engine.RunFrames(1);
    // An overlap must give exactly one line: the enter, with no stay in the same step.
    EXPECT_EQ(log, GetParam().overlaps ? ContactLog{Line(1, "box", "TriggerEnter", "other")} : ContactLog{});
}

INSTANTIATE_TEST_SUITE_P(PhysicsShapes, PhysicsOverlap, ::testing::ValuesIn(OverlapCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoundsCase {
    const char* name;
    // Builds the object and returns the collider to measure. Like the overlap scenes, it needs a
    // live engine and so runs in the test body.
    std::function<Collider*()> make;
    Vector3 center;
    Vector3 extents;
};
void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsBounds : public ::testing::TestWithParam<BoundsCase> {
protected:
    Engine engine;
};

TEST_P(PhysicsBounds, CoverTheShapeInWorldSpace) {
    // Read right after the transform and sizes were set, with no frame in between, so the bounds
    // must reflect the current values.
    Bounds b = GetParam().make()->bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center()[i], GetParam().center[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(b.extents()[i], GetParam().extents[i], 1e-4f) << "axis " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsShapes, PhysicsBounds,
                         ::testing::Values(BoundsCase{"TurnedBox",
                                                      [] {
                                                          GameObject* go = Place("box", {1, 2, 3});
                                                          go->transform()->SetRotation(
                                                              Quaternion::Euler(0, 0, 45));
                                                          // Turned 45 degrees about z, the half sizes of 1 in
                                                          // x and y become cos 45 + sin 45 = 1.414 each. The z
                                                          // half size stays 2.
                                                          return AddBox(go, {2, 2, 4});
                                                      },
                                                      {1, 2, 3},
                                                      {1.41421f, 1.41421f, 2}},
                                           BoundsCase{"OffCentreScaledBox",
                                                      [] {
                                                          GameObject* go = Place("box", {0, 0, 0});
                                                          go->transform()->SetLocalScale({2, 1, 1});
                                                          auto* box = AddBox(go, {1, 1, 1});
                                                          // The centre is local to the object: scaled by 2
                                                          // along x it lands at x = 2. The half width of 0.5
                                                          // doubles to 1 as well.
                                                          box->center = {1, 0, 0};
                                                          return box;
                                                      },
                                                      {2, 0, 0},
                                                      {1, 0.5f, 0.5f}},
                                           BoundsCase{"ScaledSphere",
                                                      [] {
                                                          GameObject* go = Place("ball", {0, 1, 0});
                                                          go->transform()->SetLocalScale({1, -2, 0.5f});
                                                          // The largest scale by absolute value is 2, from the
                                                          // mirrored y axis, so the radius is 1 along all
                                                          // three axes, even z with its scale of 0.5.
                                                          return AddSphere(go, 0.5f);
                                                      },
                                                      {0, 1, 0},
                                                      {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
