/*
 * Checks that windows built with ImGui callbacks reach the rendered output and take taps ahead of
 * the game's own UI. The callbacks run inside an engine frame, and in the shared scene one of them
 * passes its press count and button position back through fields, so a frame has to run before a
 * test reads them. Pixels, triangle counts and click counters are then compared.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/DevScreens.h"
#include "engine/ui/Image.h"

using namespace engine;
using uitest::UiScene;

namespace {

struct DevScene : UiScene {
    DevScreens& screens = engine.GetService<DevScreens>();
    int presses = 0;
    // Negative until the callback has run once; the tap test asserts on this before aiming here.
    Vector2 buttonCentre{-1, -1};

    DevScene() {
        EXPECT_TRUE(screens.Init());
        // Captures this, so the scene must stay in place while frames run.
        screens.Add([this] {
            ImGui::SetNextWindowPos(ImVec2(20, 40));
            ImGui::SetNextWindowSize(ImVec2(240, 140));
            ImGui::Begin("Cheats");
            if (ImGui::Button("Add coins", ImVec2(160, 40))) ++presses;
            ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
            buttonCentre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
            ImGui::End();
        });
    }
};

TEST(UiDevScreens, DrawsRegisteredWindowsHeadless) {
    DevScene scene;
    scene.engine.Frame();
    EXPECT_GT(scene.screens.lastTriangleCount(), 0);
    // The window's background covers the black clear colour.
    Color inside = scene.renderer.ReadPixel(140, 150);
    // Summing the channels accepts a window background of any hue.
    EXPECT_GT(inside.r + inside.g + inside.b, 0.05f);
    EXPECT_TRUE(uitest::Near(scene.renderer.ReadPixel(400, 600), Color::black()));

    scene.screens.visible = false;
    scene.engine.Frame();
    EXPECT_EQ(scene.screens.lastTriangleCount(), 0);
}

TEST(UiDevScreens, ClickOnAWindowButtonRunsItAndStaysFromTheGame) {
    DevScene scene;
    // A game button under the developer window.
    Canvas* canvas = scene.MakeCanvas();
    RectTransform* rt = UiScene::MakeFullScreen("Backdrop", canvas->transform());
    rt->gameObject()->AddComponent<Image>();
    int gameClicks = 0;
    rt->gameObject()->AddComponent<Button>()->onClick.Subscribe([&] { ++gameClicks; });
    scene.engine.Frame();
    ASSERT_GT(scene.buttonCentre.x, 0);
    EXPECT_TRUE(scene.screens.IsOverWindow(scene.buttonCentre));

    scene.Tap(scene.buttonCentre);
    // ImGui reports a press from inside the callback, so frames must run before the counter is
    // read.
    scene.engine.RunFrames(2);

    EXPECT_EQ(scene.presses, 1);
    EXPECT_EQ(gameClicks, 0);

    // Off the window the game gets the tap.
    scene.Tap({400, 900});
    scene.engine.RunFrames(2);
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(scene.presses, 1);
}

TEST(UiDevScreens, RemovedWindowIsNoLongerDrawn) {
    DevScreens* screens = nullptr;
    UiScene scene;
    screens = &scene.engine.GetService<DevScreens>();
    ASSERT_TRUE(screens->Init());
    int calls = 0;
    int id = screens->Add([&] { ++calls; });
    scene.engine.Frame();
    screens->Remove(id);
    // With the callback still registered, these two frames would raise the count to 3.
    scene.engine.RunFrames(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
