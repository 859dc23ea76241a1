/*
 * Sends pointer events through the real input queue and checks which UI element, if any, reacts.
 * Events wait in the queue until a frame runs, so the tests queue a gesture, step the engine and
 * then read counters filled by subscribed callbacks. A pointer consumer stands in for the game's
 * touch gestures and records whatever the UI lets through. Pointer positions are output pixels
 * counted from the top, whereas screen points count from the bottom.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/InputDriver.h"

using namespace engine;
using uitest::UiScene;

namespace {

// The canvas is 1080 x 2340 units on a 540 x 1170 output; the button is 400 x 200 units at the centre.
constexpr Vector2 kCentre{270, 585};
// The button covers rows 535 to 635, so this point is well below it.
constexpr Vector2 kOffButton{270, 900};

struct ButtonScene : UiScene {
    Canvas* canvas = MakeCanvas();
    Button* button = nullptr;
    int clicks = 0;
    std::vector<PointerPhase> gestures;  // what reaches the touch gestures

    ButtonScene() {
        RectTransform* rt =
            MakeRect("Play", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
        rt->gameObject()->AddComponent<Image>();
        button = rt->gameObject()->AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        // Anything recorded here got past the UI; an empty list means the UI kept the whole
        // gesture.
        Input::Get().AddPointerConsumer(0, [this](const PointerEvent& e) {
            gestures.push_back(e.phase);
            return true;
        });
        engine.Frame();
    }

    // Down gets a frame of its own, so the press is settled before the pointer moves. Move and Up
    // then share the next frame, in queue order.
    void Press(Vector2 down, Vector2 up) {
        Input::Get().QueuePointer({PointerPhase::Down, down});
        engine.Frame();
        Input::Get().QueuePointer({PointerPhase::Move, up});
        Input::Get().QueuePointer({PointerPhase::Up, up});
        engine.Frame();
    }
};

TEST(UiButton, TapOnItClicksOnceAndIsKeptFromTheGestures) {
    ButtonScene scene;
    scene.Tap(kCentre);
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_TRUE(scene.gestures.empty());
    // A further frame without input must not repeat the click.
    scene.engine.Frame();
    EXPECT_EQ(scene.clicks, 1);
}

TEST(UiButton, PressOnALabelInsideTheButtonClicksIt) {
    ButtonScene scene;
    RectTransform* label = UiScene::MakeFullScreen("Label", scene.button->transform());
    // Makes the label the topmost hit, so the press has to find its way up to the button on the
    // parent.
    label->gameObject()->AddComponent<Text>()->raycastTarget = true;
    scene.Tap(kCentre);
    EXPECT_EQ(scene.clicks, 1);
}

// A setup and gesture that must not click. gesturesSeeIt separates the two ways of failing: the UI
// swallows the press, or it falls through to the game.
struct NoClickCase {
    const char* name;
    std::function<void(ButtonScene&)> setUp;
    Vector2 down, up;
    bool gesturesSeeIt;
};

class UiButtonNoClick : public ::testing::TestWithParam<NoClickCase> {};

TEST_P(UiButtonNoClick, FiresNothing) {
    const NoClickCase& c = GetParam();
    ButtonScene scene;
    c.setUp(scene);
    // Lets the setup take effect before the press arrives.
    scene.engine.Frame();
    scene.Press(c.down, c.up);
    EXPECT_EQ(scene.clicks, 0);
    EXPECT_EQ(!scene.gestures.empty(), c.gesturesSeeIt);
}

// Added last on the same canvas, so it lies above the button; being translucent does not stop it
// from blocking.
void AddBackdrop(ButtonScene& s) {
    RectTransform* panel = UiScene::MakeFullScreen("Popup", s.canvas->transform());
    panel->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
}

CanvasGroup* GroupOnButton(ButtonScene& s) {
    return s.button->gameObject()->AddComponent<CanvasGroup>();
}

// A disabled button, or one in a disabled group, still blocks the press. A group at alpha 0, a
// group that passes raycasts and an inactive object let it through. The element under the first
// touch decides the rest: released off the button, the gesture still stays with the UI, and
// started off the button, it stays with the game.
INSTANTIATE_TEST_SUITE_P(
    UiCases, UiButtonNoClick,
    ::testing::Values(
        NoClickCase{"NotInteractable", [](ButtonScene& s) { s.button->interactable = false; }, kCentre,
                    kCentre, false},
        NoClickCase{"UnderAFullScreenBackdrop", AddBackdrop, kCentre, kCentre, false},
        NoClickCase{"PressStartsOffTheButton", [](ButtonScene&) {}, kOffButton, kCentre, true},
        NoClickCase{"ReleasedOffTheButton", [](ButtonScene&) {}, kCentre, kOffButton, false},
        NoClickCase{"GroupFadedOut", [](ButtonScene& s) { GroupOnButton(s)->alpha = 0; }, kCentre, kCentre,
                    true},
        NoClickCase{"GroupLetsRaycastsThrough",
                    [](ButtonScene& s) { GroupOnButton(s)->blocksRaycasts = false; }, kCentre, kCentre, true},
        NoClickCase{"GroupNotInteractable", [](ButtonScene& s) { GroupOnButton(s)->interactable = false; },
                    kCentre, kCentre, false},
        NoClickCase{"ObjectInactive", [](ButtonScene& s) { s.button->gameObject()->SetActive(false); },
                    kCentre, kCentre, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiButton, ABackdropCoveringTheButtonBetweenPressAndReleaseStopsTheClick) {
    ButtonScene scene;
    Input::Get().QueuePointer({PointerPhase::Down, kCentre});
    scene.engine.Frame();
    // The press has already landed on the button, so the click can only be stopped by looking
    // again at what is topmost on release.
    AddBackdrop(scene);
    Input::Get().QueuePointer({PointerPhase::Up, kCentre});
    scene.engine.Frame();
    EXPECT_EQ(scene.clicks, 0);
}

TEST(UiButton, HigherSortingOrderTakesTheTapWhateverWasMadeFirst) {
    ButtonScene scene;
    Canvas* top = scene.MakeCanvas(5);
    RectTransform* cover = UiScene::MakeFullScreen("Cover", top->transform());
    cover->gameObject()->AddComponent<Image>();
    auto* coverButton = cover->gameObject()->AddComponent<Button>();
    int coverClicks = 0;
    coverButton->onClick.Subscribe([&] { ++coverClicks; });
    // Below the cover's order of 5, so the cover takes the first tap; raising it to 9 later hands
    // the second tap to the button although its canvas was made first.
    scene.canvas->sortingOrder = 1;

    scene.Tap(kCentre);
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(scene.clicks, 0);

    scene.canvas->sortingOrder = 9;
    scene.Tap(kCentre);
    EXPECT_EQ(scene.clicks, 1);
}

TEST(UiButton, ACopyDoesNotShareTheOriginalsListeners) {
    ButtonScene scene;
    GameObject* copy = Instantiate(scene.button->gameObject(), scene.canvas->transform());
    int copyClicks = 0;
    copy->GetComponent<Button>()->onClick.Subscribe([&] { ++copyClicks; });

    scene.Tap(kCentre);  // the copy is the later sibling, on top

    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(scene.clicks, 0);
    // Subscribing to the copy must not add a listener to the original either.
    EXPECT_EQ(scene.button->onClick.Count(), 1);
}

TEST(UiEventSystem, PointerIsOverUiOnlyAboveARaycastTarget) {
    ButtonScene scene;
    auto& events = scene.engine.GetService<EventSystem>();
    // Screen points count from the bottom: the centre is at y = 1170 - 585.
    EXPECT_TRUE(events.IsPointerOverUI({270, 585}));
    // Pixel row 900 from the top becomes 270 from the bottom, which is off the button.
    EXPECT_FALSE(events.IsPointerOverUI({270, 1170 - 900}));
    EXPECT_FALSE(events.IsPointerOverUI({10, 10}));
}

TEST(UiButton, TheScriptedDriverTapsAnElementAtItsScreenPoint) {
    ButtonScene scene;
    auto* rt = RectTransform::Of(scene.button->gameObject());
    // 500 units above the centre is 250 pixels; screen points count from the bottom.
    rt->SetAnchoredPosition({0, 500});
    // Pixel row 585 - 250 = 335 from the top, or 835 from the bottom. No frame runs after the
    // move, so the point must come from the current layout.
    EXPECT_EQ(rt->ScreenPoint(), (Vector2{270, 1170 - 335}));

    InputDriver driver(scene.engine);
    driver.TapElement(rt);
    EXPECT_EQ(scene.clicks, 1);

    // Once destroyed, the element is only reachable through a weak handle.
    Handle<RectTransform> gone(rt);
    Destroy(rt->gameObject());
    // Runs a frame so the destruction is complete before the handle is used.
    scene.engine.Frame();
    // A stale handle has to raise an error and not tap whatever is at the old position.
    EXPECT_THROW(driver.TapElement(gone), MissingReferenceError);
    EXPECT_EQ(scene.clicks, 1);
}

TEST(UiButton, OnAWorldSpaceCanvasTakesTapsThroughItsCamera) {
    UiScene scene;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;  // 117 pixels per world unit
    GameObject* go = GameObject::Create("Board Canvas");
    RectTransform* rt = RectTransform::Of(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = cam;
    rt->SetSizeDelta({4, 4});
    rt->SetPosition({0, 0, 0});
    // World x 1..2, y 0..1: pixels 387..504 across, 468..585 down.
    RectTransform* tile = UiScene::MakeRect("Tile", rt, {0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1});
    tile->gameObject()->AddComponent<Image>();
    int clicks = 0;
    tile->gameObject()->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    scene.engine.Frame();

    scene.Tap({450, 520});
    EXPECT_EQ(clicks, 1);
    // 37 pixels left of the tile, so the count must not move.
    scene.Tap({350, 520});
    EXPECT_EQ(clicks, 1);
}

// A slider from 0 to 100 in whole steps, recording each reported change.
struct SliderScene : UiScene {
    Canvas* canvas = MakeCanvas();
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> changes;

    // A track 800 units wide at the centre: pixels 70 to 470 across.
    SliderScene() {
        RectTransform* track =
            MakeRect("Slider", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 60});
        track->gameObject()->AddComponent<Image>();
        RectTransform* area = MakeFullScreen("Fill Area", track);
        fill = MakeFullScreen("Fill", area);
        // Leaves presses to the track's own image, so the fill cannot get in the way of a drag.
        fill->gameObject()->AddComponent<Image>()->raycastTarget = false;
        slider = track->gameObject()->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->minValue = 0;
        slider->maxValue = 100;
        slider->wholeNumbers = true;
        // Subscribed after the range is set, so setup is not recorded as a change.
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
        engine.Frame();
    }
};

TEST(UiSlider, DraggingAlongTheTrackSetsTheValue) {
    SliderScene scene;
    // The track is 400 pixels long from x 70, so (110 - 70) / 400 gives 0.1.
    Input::Get().QueuePointer({PointerPhase::Down, {110, 585}});  // 10 % along
    scene.engine.Frame();
    EXPECT_EQ(scene.slider->value(), 10);
    Input::Get().QueuePointer({PointerPhase::Move, {371, 590}});  // 75.25 %, a little off the track
    scene.engine.Frame();
    // (371 - 70) / 400 is 0.7525, and 75.25 rounds to 75.
    EXPECT_EQ(scene.slider->value(), 75);
    Input::Get().QueuePointer({PointerPhase::Move, {600, 585}});  // past the end
    Input::Get().QueuePointer({PointerPhase::Up, {600, 585}});
    scene.engine.Frame();

    EXPECT_EQ(scene.slider->value(), 100);
    // Move and Up at the same far point are clamped to 100 and reported once, not twice.
    EXPECT_EQ(scene.changes, (std::vector<float>{10, 75, 100}));
    EXPECT_EQ(scene.fill->anchorMax().x, 1);
}

TEST(UiSlider, FillFollowsTheValueAndTheRange) {
    SliderScene scene;
    scene.slider->SetValue(25);
    // The fill follows SetValue at once, with no frame in between.
    EXPECT_EQ(scene.fill->anchorMax().x, 0.25f);
    scene.slider->maxValue = 50;  // a new maximum moves the fill without a new value
    scene.engine.Frame();
    EXPECT_EQ(scene.fill->anchorMax().x, 0.5f);
    scene.slider->maxValue = 10;
    // The old value of 25 no longer fits the range, and it reads as 10 without waiting for a
    // frame.
    EXPECT_EQ(scene.slider->value(), 10);
}

TEST(UiSlider, NotInteractableIgnoresDrags) {
    SliderScene scene;
    scene.slider->interactable = false;
    // On a working slider this point would give 75, so an unchanged 0 shows that the press was
    // ignored.
    Input::Get().QueuePointer({PointerPhase::Down, {370, 585}});
    Input::Get().QueuePointer({PointerPhase::Up, {370, 585}});
    scene.engine.Frame();
    EXPECT_EQ(scene.slider->value(), 0);
    EXPECT_TRUE(scene.changes.empty());
}

}  // namespace
