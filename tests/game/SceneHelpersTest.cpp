#include <gtest/gtest.h>

#include <string>

#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Anchor3D.h"
#include "game/ColliderTrigger.h"
#include "game/FloorTrigger.h"
#include "game/GameCanvas.h"
#include "game/GemController.h"
#include "game/WorldSpaceCanvasScaler.h"
#include "tests/game/GameWorld.h"

namespace gametest {
namespace {

using engine::Vector2;
using engine::Vector3;

class SceneHelpersTest : public GameWorld {
protected:
    // The renderer is initialised once and only resized after that, so one test can go through
    // several screen sizes. It runs headless: the width and height matter here, not a picture.
    engine::Renderer& Screen(int width, int height) {
        auto& renderer = engine->GetService<engine::Renderer>();
        if (renderer.initialized()) {
            renderer.Resize(width, height);
        } else {
            engine::RenderSettings settings;
            settings.width = width;
            settings.height = height;
            settings.headless = true;
            settings.drawEveryFrame = false;
            std::string error;
            EXPECT_TRUE(renderer.Init(settings, &error)) << error;
        }
        return renderer;
    }
    engine::Camera* MakeCamera(float size = 10) {
        engine::GameObject* go = engine::GameObject::Create("GameCamera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<engine::Camera>();
        // Half the visible height in world units, so the default of 10 shows 20 units from bottom
        // to top.
        camera->orthographicSize = size;
        return camera;
    }
    static engine::GameObject* Solid(const std::string& name, const std::string& tag, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        return go;
    }
};

TEST_F(SceneHelpersTest, GridSpacingFollowsScreenShapeAndBoxCount) {
    struct Case {
        int width, height, items;
        Vector2 spacing;
    };
    const Case cases[] = {
        {1080, 2340, 8, {0.4f, 3.0f}}, {1080, 2340, 9, {0.4f, 2.4f}}, {1080, 1920, 4, {0.6f, 3.0f}},
        {1536, 2048, 9, {0.8f, 2.4f}}, {1000, 1000, 12, {0, 2.4f}},
    };
    engine::Camera* camera = MakeCamera();
    auto* canvas = Zest::SharedInstances::Make<Zest::GameCanvas>(*engine::GameObject::Create("GameCanvas"));
    canvas->gameCamera = camera;
    canvas->grid = engine::GameObject::Create("Grid")->AddComponent<engine::GridLayoutGroup>();
    for (const Case& c : cases) {
        Screen(c.width, c.height);
        canvas->SetupGrid(c.items);
        EXPECT_EQ(canvas->grid->spacing, c.spacing) << c.width << " x " << c.height << ", " << c.items;
    }
}

TEST_F(SceneHelpersTest, RightAnchorCountsFromTheRightEdge) {
    Screen(1080, 1920);
    engine::Camera* camera = MakeCamera();
    engine::GameObject* go = engine::GameObject::Create("Anchored");
    go->transform()->SetPosition({0, 2, 3});
    auto* anchor = go->AddComponent<Zest::Anchor3D>();
    anchor->Side = Zest::Anchor3D::SideEnum::Right;
    anchor->Pos16x9 = {100, 500, 10};
    RunFrames(1);
    // 100 pixels in from the right edge of a screen 1080 wide is 980. Only x is taken from the
    // result; y and z keep the 2 and 3 set above.
    const Vector3 expected = camera->ScreenToWorldPoint({980, 500, 10});
    EXPECT_NEAR(go->transform()->position().x, expected.x, 1e-4);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 2);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 3);

    // Calculate reads it back the same way.
    anchor->Pos16x9 = {};
    // The offset was cleared just above, so the 100 has to be worked out from the object's
    // position.
    anchor->Calculate();
    EXPECT_NEAR(anchor->Pos16x9.x, 100, 1e-3);
}

TEST_F(SceneHelpersTest, LeftAnchorUsesThePositionAsGiven) {
    Screen(1080, 1920);
    engine::Camera* camera = MakeCamera();
    engine::GameObject* go = engine::GameObject::Create("Anchored");
    auto* anchor = go->AddComponent<Zest::Anchor3D>();
    // Side is not set, and the default takes 100 as the screen x directly, where Right would turn
    // it into 980.
    anchor->Pos16x9 = {100, 500, 10};
    RunFrames(1);
    EXPECT_NEAR(go->transform()->position().x, camera->ScreenToWorldPoint({100, 500, 10}).x, 1e-4);
}

TEST_F(SceneHelpersTest, WorldCanvasIsResizedOncePerScreenShape) {
    engine::Renderer& renderer = Screen(540, 1170);
    engine::Camera* camera = MakeCamera(10);
    engine::GameObject* go = engine::GameObject::Create("GameCanvas");
    auto* rect = engine::RectTransform::Of(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    auto* scaler = go->AddComponent<Zest::WorldSpaceCanvasScaler>();
    scaler->cv = canvas;
    scaler->rt = rect;
    RunFrames(1);
    // An orthographic size of 10 gives a height of 20, and the width follows the screen: 20 * 540
    // / 1170 is about 9.23. With the screen turned on its side below it is about 43.33.
    EXPECT_NEAR(rect->sizeDelta().x, 20 * 540.0f / 1170, 1e-4);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 20);

    // Left alone while the shape stays: a size set by hand survives.
    rect->SetSizeDelta({1, 1});
    RunFrames(5);
    EXPECT_EQ(rect->sizeDelta(), Vector2(1, 1));

    renderer.Resize(1170, 540);
    RunFrames(1);
    EXPECT_NEAR(rect->sizeDelta().x, 20 * 1170.0f / 540, 1e-3);
    rect->SetSizeDelta({1, 1});
    RunFrames(3);
    EXPECT_EQ(rect->sizeDelta(), Vector2(1, 1));
}

TEST_F(SceneHelpersTest, ScalerWithoutCanvasDoesNothing) {
    auto* scaler = engine::GameObject::Create("Scaler")->AddComponent<Zest::WorldSpaceCanvasScaler>();
    engine::LogCapture log;
    RunFrames(2);
    EXPECT_EQ(scaler->CurrentAspect(), 0);
    EXPECT_TRUE(log.Lines(engine::LogChannel::Error).empty());
}

TEST_F(SceneHelpersTest, TriggerRelaysToSubscribersAndIgnoresNotificationsWithoutThem) {
    engine::GameObject* volume = engine::GameObject::Create("Volume");
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    auto* relay = volume->AddComponent<Zest::ColliderTrigger>();
    engine::GameObject* ball = Solid("Ball", "Ball", {0, 0, 0});
    engine::LogCapture log;
    // The ball already lies inside the volume, so the relay is notified here with nobody
    // subscribed. That first enter is over before the counters exist, which is why the ball has to
    // leave and come back below to give one exit and one enter.
    RunFrames(6);
    EXPECT_TRUE(log.Lines(engine::LogChannel::Error).empty());

    int enters = 0, stays = 0, exits = 0;
    engine::Collider* seen = nullptr;
    relay->OnTriggerEnterEvent.Subscribe([&](engine::Collider* c) { ++enters, seen = c; });
    relay->OnTriggerStayEvent.Subscribe([&](engine::Collider*) { ++stays; });
    relay->OnTriggerExitEvent.Subscribe([&](engine::Collider*) { ++exits; });
    ball->transform()->SetPosition({10, 0, 0});
    RunFrames(3);
    ball->transform()->SetPosition({0, 0, 0});
    RunFrames(6);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 1);
    EXPECT_GT(stays, 0);
    EXPECT_EQ(seen, ball->GetComponent<engine::Collider>());
}

TEST_F(SceneHelpersTest, FloorRemovesBallsOnly) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    auto* volume = floor->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {10, 1, 10};
    floor->AddComponent<Zest::FloorTrigger>();
    // Handles turn false once their object is destroyed, where a raw pointer would dangle. Both
    // spheres lie well inside the volume, so it is not their position that spares the second one.
    engine::Handle<engine::GameObject> ball = Solid("Ball", "Ball", {0, 0, 0});
    engine::Handle<engine::GameObject> other = Solid("Gem", "Item", {1, 0, 0});
    RunFrames(4);
    EXPECT_FALSE(ball);
    EXPECT_TRUE(other);
}

TEST_F(SceneHelpersTest, GemGoesWhenThePlayerOrALosingObstacleHitsIt) {
    for (const char* tag : {"Player", "LoseObstacle"}) {
        engine::GameObject* parent = engine::GameObject::Create("Row");
        engine::Handle<engine::GameObject> gem = Solid("Gem", "Item", {0, 0, 0});
        gem->transform()->SetParent(parent->transform());
        gem->AddComponent<Zest::GemController>();
        // With radii of 0.5 and centres 0.5 apart the two spheres overlap from the start.
        engine::Handle<engine::GameObject> hitter = Solid("Hitter", tag, {0.5f, 0, 0});
        RunFrames(4);
        EXPECT_FALSE(gem) << tag;
        EXPECT_EQ(parent->transform()->childCount(), 0) << tag;
        // Removed so that it cannot hit the gem that the next round puts in the same place.
        engine::Destroy(hitter.get());
        RunFrames(1);
    }
    // Far from the origin, with a wall that overlaps it just as the hitters did: contact alone
    // does not remove a gem, the other object's tag decides.
    engine::Handle<engine::GameObject> gem = Solid("Gem", "Item", {20, 0, 0});
    gem->AddComponent<Zest::GemController>();
    Solid("Wall", "Obstacle", {20.5f, 0, 0});
    RunFrames(4);
    EXPECT_TRUE(gem);
}

}  // namespace
}  // namespace gametest
