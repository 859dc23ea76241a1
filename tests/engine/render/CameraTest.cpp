/*
 * Checks the camera's conversions between world, viewport, screen, rays and matrices, mostly by
 * comparing one with another and sometimes with numbers worked out by hand. Screen points are
 * pixels from the bottom left of a 540 by 1170 picture, viewport points run from 0 to 1, and z in
 * both is the depth in front of the camera. Shared lenses cover both projections, straight and
 * turned, with a fresh world for each. The last test covers which camera counts as the main one.
 */
#include "engine/render/Camera.h"

#include "RenderTestWorld.h"

using namespace engine;
using rendertest::World;

namespace {

struct Lens {
    const char* what;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

const Lens kLenses[] = {
    {"orthographic", true, {0, 0, -10}, {}},
    {"orthographic, moved and turned", true, {3, -1, -10}, {0, 0, 30}},
    {"perspective", false, {0, 0, -10}, {}},
    {"perspective, looking down at the board", false, {1, 6, -12}, {25, 0, 0}},
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(RenderCamera, WorldAndScreenPointsRoundTrip) {
    const Vector3 worldPoints[] = {{0, 0, 0}, {1.5f, -2, 0}, {-2, 3, 1}, {0.3f, 0.2f, -2}};
    const Vector3 screenPoints[] = {{0, 0, 5}, {270, 585, 10}, {539, 1169, 3}, {100, 900, 20}};
    for (const Lens& lens : kLenses) {
        World w;
        Camera* cam = w.AddCamera(lens.position, lens.orthographic, lens.euler);
        for (Vector3 p : worldPoints) {
            Vector3 s = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f, lens.what);
            Vector3 v = cam->WorldToViewportPoint(p);
            ExpectNear(cam->ViewportToWorldPoint(v), p, 1e-3f, lens.what);
            // Viewport and screen points differ by the picture size alone: a viewport x of 0.5 is
            // pixel 270.
            EXPECT_NEAR(v.x * 540, s.x, 1e-2f) << lens.what;
            EXPECT_NEAR(v.y * 1170, s.y, 1e-2f) << lens.what;
        }
        for (Vector3 s : screenPoints)
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-2f, lens.what);
    }
}

TEST(RenderCamera, ScreenPointsMapAsTheLensSays) {
    World w;
    Camera* ortho = w.AddCamera({2, 1, -10});
    ortho->orthographicSize = 5;
    // orthographicSize is half the visible height, so half the width is 5 · 540 / 1170, about
    // 2.31.
    const float halfWidth = 5.0f * 540 / 1170;
    ExpectNear(ortho->WorldToScreenPoint({2, 1, 0}), {270, 585, 10}, 1e-3f, "centre");
    ExpectNear(ortho->WorldToScreenPoint({2 + halfWidth, 6, 0}), {540, 1170, 10}, 1e-2f, "top right");
    // Depth is measured from the camera at z = -10, so a point at z = 4 is 14 deep; under an
    // orthographic lens this doesn't shift x or y.
    ExpectNear(ortho->WorldToScreenPoint({2 - halfWidth, -4, 4}), {0, 0, 14}, 1e-2f, "bottom left, deeper");

    Camera* persp = w.AddCamera({0, 0, -10}, false);
    persp->fieldOfView = 90;  // the view is as high as it is deep
    ExpectNear(persp->WorldToScreenPoint({0, 10, 0}), {270, 1170, 10}, 1e-2f, "top edge at depth 10");
    // At depth 20 the view reaches 20 up from the centre, so y = 10 is half of that: 585 + 585 / 2
    // = 877.5.
    ExpectNear(persp->WorldToScreenPoint({0, 10, 10}), {270, 877.5f, 20}, 1e-2f, "halfway up at depth 20");
}

TEST(RenderCamera, ScreenPointToRayPassesThroughTheWorldPoint) {
    const Vector3 targets[] = {{0, 0, 0}, {1.5f, -2, 0}, {-2, 3, 2}};
    for (const Lens& lens : kLenses) {
        World w;
        Camera* cam = w.AddCamera(lens.position, lens.orthographic, lens.euler);
        for (Vector3 p : targets) {
            Vector3 s = cam->WorldToScreenPoint(p);
            Ray ray = cam->ScreenPointToRay({s.x, s.y});
            // How far along the ray the point lies: positive means in front of the origin, and the
            // ray followed that far must meet the point again.
            float along = Vector3::Dot(p - ray.origin(), ray.direction());
            EXPECT_GT(along, 0) << lens.what;
            ExpectNear(ray.GetPoint(along), p, 1e-3f, lens.what);
            if (lens.orthographic) ExpectNear(ray.direction(), cam->transform()->forward(), 1e-5f, lens.what);
        }
    }
}

TEST(RenderCamera, MatricesAgreeWithThePointConversions) {
    for (const Lens& lens : kLenses) {
        World w;
        Camera* cam = w.AddCamera(lens.position, lens.orthographic, lens.euler);
        Matrix4x4 m = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1.5f, -2, 0}, Vector3{-2, 3, 2}}) {
            Vector3 ndc = m.MultiplyPoint(p);
            Vector3 v = cam->WorldToViewportPoint(p);
            // Coordinates after the projection run from -1 to 1, so adding 1 and halving gives the
            // viewport's 0 to 1.
            EXPECT_NEAR((ndc.x + 1) / 2, v.x, 1e-4f) << lens.what;
            EXPECT_NEAR((ndc.y + 1) / 2, v.y, 1e-4f) << lens.what;
            // The camera looks down negative z in its own space, so the sign is turned to get the
            // depth.
            EXPECT_NEAR(-cam->worldToCameraMatrix().MultiplyPoint(p).z, v.z, 1e-4f) << lens.what;
        }
    }
}

TEST(RenderCamera, OrthographicFramingAtThePhoneSize) {
    World w;
    Camera* cam = w.AddCamera({0, 0, -10});
    cam->orthographicSize = 11.4f;
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 1170);
    EXPECT_NEAR(cam->aspect(), 0.4615f, 1e-4f);
    // The visible height is twice the size, the width that times the aspect.
    Vector3 topRight = cam->ViewportToWorldPoint({1, 1, 10});
    Vector3 bottomLeft = cam->ViewportToWorldPoint({0, 0, 10});
    EXPECT_NEAR(topRight.y - bottomLeft.y, 22.8f, 1e-3f);
    EXPECT_NEAR(topRight.x - bottomLeft.x, 22.8f * 540 / 1170, 1e-3f);
    EXPECT_NEAR(topRight.z, 0, 1e-5f);
}

TEST(RenderCamera, MainIsTheTaggedCameraElseTheFirstEnabled) {
    World w;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = w.AddCamera({0, 0, -10});
    Camera* second = w.AddCamera({0, 0, -10});
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    // The tag stops counting once its object is inactive, and the choice falls back to the first
    // enabled camera.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
