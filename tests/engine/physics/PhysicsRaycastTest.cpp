/*
 * Checks which collider a ray hits first, and the distance, point and normal it reports. Most
 * scenes come from a table: each entry builds its objects, then one shared test casts the ray and
 * compares the result. Two separate tests cover a ray that starts inside a collider and a hit
 * whose collider is destroyed later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ContactRecorder.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kHalfRoot2 = 0.70710678f;

// Every case casts from (x, 0, -10) along +z unless it says otherwise.
struct RaycastCase {
    const char* name;
    // Runs inside the test body, once the fixture's engine exists. The table itself is built
    // without an engine, so objects may only be created in here.
    std::function<void()> scene;
    float x = 0;
    float maxDistance = std::numeric_limits<float>::infinity();
    // One bit for each layer: 1 << 9 lets the ray see layer 9 alone.
    int layerMask = Physics::AllLayers;
    const char* hit = nullptr;  // none expected when null
    // Distance and normal are compared only when a hit is expected.
    float distance = 0;
    Vector3 normal{};
};
// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// its raw bytes.
void PrintTo(const RaycastCase& c, std::ostream* os) {
    *os << c.name;
}

void Box(const char* name, Vector3 position, Vector3 size = {2, 2, 2}) {
    AddBox(Place(name, position), size);
}
void Ball(const char* name, Vector3 position, float radius = 1) {
    AddSphere(Place(name, position), radius);
}

std::vector<RaycastCase> RaycastCases() {
    return {
        {"NearestOfSeveral",
         [] {
             // The farther object is created first, so taking the first collider made would give
             // the wrong answer. The box's front face is at z = -1, 9 from the ray's start; the
             // ball would be hit at 14.
             Ball("far", {0, 0, 5});
             Box("near", {0, 0, 0});
         },
         0,
         std::numeric_limits<float>::infinity(),
         Physics::AllLayers,
         "near",
         9,
         {0, 0, -1}},
        {"SphereSurface",
         [] {
             // With radius 1 the ball's front is at z = 4, which is 14 from z = -10.
             Ball("ball", {0, 0, 5});
         },
         0,
         std::numeric_limits<float>::infinity(),
         Physics::AllLayers,
         "ball",
         14,
         {0, 0, -1}},
        {"TriggersAreSeenThrough",
         [] {
             // If the trigger counted, the hit would be "volume" at 9 instead of the ball at 14.
             AddBox(Place("volume", {0, 0, 0}), {2, 2, 2}, true);
             Ball("ball", {0, 0, 5});
         },
         0,
         std::numeric_limits<float>::infinity(),
         Physics::AllLayers,
         "ball",
         14,
         {0, 0, -1}},
        {"SwitchedOffCollidersAreSeenThrough",
         [] {
             AddBox(Place("off", {0, 0, 0}), {2, 2, 2})->SetEnabled(false);
             Ball("ball", {0, 0, 5});
         },
         0,
         std::numeric_limits<float>::infinity(),
         Physics::AllLayers,
         "ball",
         14,
         {0, 0, -1}},
        {"InactiveObjectsAreSeenThrough",
         [] {
             GameObject* hidden = Place("hidden", {0, 0, 0});
             AddBox(hidden, {2, 2, 2});
             hidden->SetActive(false);
             Ball("ball", {0, 0, 5});
         },
         0,
         std::numeric_limits<float>::infinity(),
         Physics::AllLayers,
         "ball",
         14,
         {0, 0, -1}},
        {"LayersOutsideTheMaskAreSeenThrough",
         [] {
             GameObject* near = Place("near", {0, 0, 0});
             AddBox(near, {2, 2, 2});
             // The layer is changed after the collider was added, so the ray must go by the
             // object's current layer.
             near->SetLayer(8);
             GameObject* far = Place("far", {0, 0, 5});
             AddSphere(far, 1);
             far->SetLayer(9);
         },
         0,
         std::numeric_limits<float>::infinity(),
         1 << 9,
         "far",
         14,
         {0, 0, -1}},
        {"BeyondMaxDistance",
         [] {
             // The face is 9 away, half a unit past the limit of 8.5.
             Box("box", {0, 0, 0});
         },
         0, 8.5f, Physics::AllLayers, nullptr},
        {"Miss",
         [] {
             // The ray passes at x = 1.5, while the box ends at x = 1.
             Box("box", {0, 0, 0});
         },
         1.5f, std::numeric_limits<float>::infinity(), Physics::AllLayers, nullptr},
        // Turned 45 degrees about y, the box shows a slanted face to a ray just right of its edge.
        {"RotatedBoxFace",
         [] {
             GameObject* go = Place("turned", {0, 0, 0});
             go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
             // The nearest edge is at x = 0, z = -sqrt(2), and the face to its right runs back
             // along z = x - sqrt(2). At x = 0.2 that is z = -1.214, so the distance is 8.786.
             AddBox(go, {2, 2, 2});
         },
         0.2f,
         std::numeric_limits<float>::infinity(),
         Physics::AllLayers,
         "turned",
         10 + 0.2f - 2 * kHalfRoot2,
         {kHalfRoot2, 0, -kHalfRoot2}},
        // The radius grows with the largest scale axis.
        {"ScaledSphere",
         [] {
             GameObject* go = Place("tall", {0, 0, 5});
             // The ray runs along z, where the scale is 1, but the y scale of 3 still makes the
             // radius 1.5. The front is at z = 3.5, hence 13.5; the unscaled radius would give
             // 14.5.
             go->transform()->SetLocalScale({1, 3, 1});
             AddSphere(go, 0.5f);
         },
         0,
         std::numeric_limits<float>::infinity(),
         Physics::AllLayers,
         "tall",
         13.5f,
         {0, 0, -1}},
    };
}

class PhysicsRaycast : public ::testing::TestWithParam<RaycastCase> {
protected:
    Engine engine;
};

TEST_P(PhysicsRaycast, FindsTheNearestSolidCollider) {
    const RaycastCase& c = GetParam();
    c.scene();
    RaycastHit hit;
    // No frame has run since the scene was built, so the cast must already see new colliders and
    // changed transforms.
    bool found = Physics::Raycast(Ray({c.x, 0, -10}, {0, 0, 1}), hit, c.maxDistance, c.layerMask);
    if (!c.hit) {
        EXPECT_FALSE(found);
        return;
    }
    // These two stop the test on failure, because the lines below read through the collider.
    ASSERT_TRUE(found);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The direction has length 1 along +z, so the distance adds straight onto the starting z.
    EXPECT_NEAR(hit.point.z, -10 + c.distance, 1e-4f);
    EXPECT_NEAR(hit.point.x, c.x, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(PhysicsScenes, PhysicsRaycast, ::testing::ValuesIn(RaycastCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsRaycastFrom, InsideAColliderSeesOnlyWhatLiesBeyond) {
    Engine engine;
    Box("around", {0, 0, 0});
    Ball("beyond", {0, 0, 5});
    RaycastHit hit;
    // The start is the centre of "around", which must not be reported, not even its far face at
    // distance 1. The ball's front is at z = 4.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "beyond");
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
}

TEST(PhysicsRaycastFrom, AHitReadsNoneOnceItsColliderIsDestroyed) {
    Engine engine{OneStepPerFrame()};
    GameObject* go = Place("box", {0, 0, 0});
    AddBox(go, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
    Destroy(go);
    // Destruction takes effect with the frame. After it the stored hit must read as empty rather
    // than point at a dead collider.
    engine.RunFrames(1);
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
}

}  // namespace
