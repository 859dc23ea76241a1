#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/CameraController.h"
#include "tests/game/GameWorld.h"

namespace gametest {
namespace {

using engine::Vector2;
using engine::Vector3;
using Zest::CameraController;

class CameraControllerTest : public GameWorld {
protected:
    // An output of this many pixels; without one, cameras see the default portrait window (540 x 1170).
    void Screen(int width, int height) {
        auto& renderer = engine->GetService<engine::Renderer>();
        if (renderer.initialized()) {
            renderer.Resize(width, height);
            return;
        }
        engine::RenderSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        settings.drawEveryFrame = false;
        std::string error;
        ASSERT_TRUE(renderer.Init(settings, &error)) << error;
    }
    CameraController* MakeCamera(Vector3 position, bool orthographic = true) {
        engine::GameObject* go = engine::GameObject::Create("GameCamera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        camera = go->AddComponent<engine::Camera>();
        camera->orthographic = orthographic;
        auto* controller = Zest::SharedInstances::Make<CameraController>(*go);
        controller->myCamera = camera;
        RunFrames(1);
        return controller;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(CameraControllerTest, LevelChangeMoveGoesOutToEightAndComesBackFromMinusEight) {
    CameraController* controller = MakeCamera({0, 10, -10});
    int mids = 0, finishes = 0;
    double midAt = -1, finishAt = -1;
    const double start = engine::Time::timeAsDouble();
    controller->StartRoutine(controller->MoveAnimation(
        [&] {
            ++mids;
            midAt = engine::Time::timeAsDouble() - start;
        },
        [&] {
            ++finishes;
            finishAt = engine::Time::timeAsDouble() - start;
        }));
    std::vector<float> xs;
    for (int i = 0; i < 70; ++i) {
        RunFrames(1);
        xs.push_back(controller->transform()->position().x);
    }
    EXPECT_EQ(mids, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_NEAR(midAt, 0.5, 0.03);
    EXPECT_NEAR(finishAt, 0.8 + 1.0 / 60, 0.04);
    // Out to 8, then in one frame over to the far left (the return starts from -8 that same frame).
    auto peak = std::find(xs.begin(), xs.end(), 8.0f);
    ASSERT_NE(peak, xs.end());
    ASSERT_NE(peak + 1, xs.end());
    const float afterJump = *(peak + 1);
    EXPECT_LT(afterJump, -7);
    EXPECT_NEAR(afterJump, -8 + 8 * (1.0f / 60) / 0.3f, 1e-3);
    EXPECT_TRUE(std::all_of(xs.begin(), peak, [](float x) { return x >= 0 && x <= 8; }));
    EXPECT_TRUE(std::is_sorted(peak + 1, xs.end()));
    EXPECT_TRUE(std::all_of(peak + 1, xs.end(), [](float x) { return x >= -8 && x <= 0; }));
    EXPECT_FLOAT_EQ(xs.back(), 0);
    EXPECT_EQ(controller->transform()->position(), Vector3(0, 10, -10));
}

TEST_F(CameraControllerTest, MoveWithoutCallbacksStillEndsAtTheStart) {
    CameraController* controller = MakeCamera({1.5f, 10, -10});
    controller->StartRoutine(controller->MoveAnimation(nullptr, nullptr));
    RunSeconds(1);
    EXPECT_FLOAT_EQ(controller->transform()->position().x, 1.5f);
}

TEST_F(CameraControllerTest, ResetPutsTheCameraBackWhereItFirstRan) {
    CameraController* controller = MakeCamera({0, 12, -9});
    controller->transform()->SetPosition({3, 1, 2});
    controller->Reset();
    EXPECT_EQ(controller->transform()->position(), Vector3(0, 12, -9));
    EXPECT_FLOAT_EQ(controller->YzFactor(), -0.75f);
}

TEST_F(CameraControllerTest, OrthographicZoomShowsTheBoxSpanPlusAMarginByScreenShape) {
    struct Case {
        int width, height, boxes;
        float margin;
    };
    const Case cases[] = {
        {1080, 2340, 6, 2.5f}, {1080, 2340, 9, 3.0f},  {1080, 1920, 8, 2.5f}, {1080, 1920, 9, 4.0f},
        {1536, 2048, 8, 4.5f}, {1536, 2048, 12, 6.5f}, {1000, 1000, 6, 0},    {1200, 1000, 14, 0},
    };
    for (const Case& c : cases) {
        Screen(c.width, c.height);
        CameraController* controller = MakeCamera({0, 0, -10});
        controller->SetZoomForOrthographicCamera(-4, 4, c.boxes);
        RunSeconds(0.6);
        const float aspect = float(c.width) / float(c.height);
        EXPECT_NEAR(camera->orthographicSize, (8 + c.margin) / aspect * 0.5f, 1e-4)
            << c.width << " x " << c.height << ", " << c.boxes << " boxes";
        engine::Destroy(controller->gameObject());
        RunFrames(1);
    }
}

TEST_F(CameraControllerTest, FrustumFollowsFieldOfViewAndAspect) {
    CameraController* controller = MakeCamera({0, 10, -10}, false);
    camera->fieldOfView = 90;
    controller->CalculateFrustum(-5);
    EXPECT_NEAR(controller->FrustumHeight(), 10, 1e-4);
    EXPECT_NEAR(controller->FrustumWidth(), 10 * camera->aspect(), 1e-4);
}

TEST_F(CameraControllerTest, ZoomDistanceNeverGoesBelowTheSceneDistance) {
    CameraController* controller = MakeCamera({0, 10, -10}, false);
    controller->distanceFromCamera = 20;
    EXPECT_FLOAT_EQ(controller->CalculateZoomDistance({-1, 0}, {1, 0}), 20);
}

TEST_F(CameraControllerTest, ZoomDistanceGrowsInTenthsUntilTheSpanFits) {
    CameraController* controller = MakeCamera({0, 10, -10}, false);
    controller->distanceFromCamera = 5;
    // Default portrait screen: r > 1.5, margin 1.
    const float needed = 6 + 6 + 1 + 1;
    const float d = controller->CalculateZoomDistance({-6, 0}, {6, 0});
    EXPECT_GT(d, 5);
    EXPECT_GE(controller->FrustumWidth(), needed);
    controller->CalculateFrustum(d - 0.1f);
    EXPECT_LT(controller->FrustumWidth(), needed);
}

TEST_F(CameraControllerTest, PerspectiveZoomMovesBackAlongTheLineThroughTheOrigin) {
    CameraController* controller = MakeCamera({2, 10, -10}, false);
    controller->distanceFromCamera = 5;
    const float d = controller->CalculateZoomDistance({-6, 0}, {6, 0});
    controller->SetZoomForPerspectiveCamera({-6, 0}, {6, 0});
    RunFrames(2);
    const Vector3 p = controller->transform()->position();
    EXPECT_NEAR(p.z, -d, 1e-4);
    EXPECT_NEAR(p.y, d, 1e-4);
    EXPECT_FLOAT_EQ(p.x, 2);
}

}  // namespace
}  // namespace gametest
