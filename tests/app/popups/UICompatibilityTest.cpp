#include "popups/UICompatibility.h"

#include <gtest/gtest.h>

#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputDriver.h"
#include "engine/input/TouchGestures.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace engine;

// A drag that starts on a full-screen button.
TEST(UICompatibility, TheSwitchDecidesWhetherPressesOnTheInterfaceReachTheGestures) {
    struct Case {
        bool compatible;
        int dragStarts;
    } cases[] = {{true, 0}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compatible);
        testsupport::HeadlessWorld world;
        EXPECT_TRUE(TouchGestures::Get().uiCompatibility);
        Engine::Current().GetService<EventSystem>();
        Canvas* canvas = app::scene::MakeCanvas("Canvas", 0);
        RectTransform* rt = app::scene::MakeFullScreen("Button", canvas->transform());
        app::scene::AddImage(rt, nullptr, Color::white(), true);
        auto* button = rt->gameObject()->AddComponent<Button>();
        int clicks = 0;
        button->onClick.Subscribe([&] { ++clicks; });
        Zest::UICompatibility::SetCompatibility(c.compatible);
        int starts = 0;
        TouchGestures::Get().OnDragStart.Subscribe([&](const DragGesture&) { ++starts; });
        world.RunFrames(1);
        world.input->Drag({200, 500}, {200, 700}, 5);
        EXPECT_EQ(starts, c.dragStarts);
        // The interface still has its press either way.
        const int before = clicks;
        world.input->Tap({200, 500});
        EXPECT_EQ(clicks, before + 1);
    }
}

}  // namespace
