#include "engine/input/TouchGestures.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/InputDriver.h"

using namespace engine;

namespace {

// What the handlers were told, one line per event: "<event> <picked object or none>".
struct GestureLog {
    std::vector<std::string> lines;
    std::vector<DragGesture> gestures;

    explicit GestureLog(TouchGestures& g) {
        g.OnDragStart.Subscribe([this](const DragGesture& d) { Note("start", d); });
        g.OnDrag.Subscribe([this](const DragGesture& d) { Note("drag", d); });
        g.OnDragEnd.Subscribe([this](const DragGesture& d) { Note("end", d); });
        g.OnTap.Subscribe([this](const DragGesture& d) { Note("tap", d); });
    }
    void Note(const char* what, const DragGesture& d) {
        GameObject* picked = d.pickedObject();
        lines.push_back(std::string(what) + " " + (picked ? picked->name() : "none"));
        gestures.push_back(d);
    }
};

std::vector<std::string> Lines(const std::string& picked, int drags) {
    std::vector<std::string> out{"start " + picked};
    for (int i = 0; i < drags; ++i) out.push_back("drag " + picked);
    out.push_back("end " + picked);
    return out;
}

// A camera looking along +z from z = -10 at a ball (a unit box collider) in the middle of the view.
struct World {
    explicit World(bool orthographic = true) {
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographic = orthographic;
        ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0, 0, 0});
        ball->AddComponent<BoxCollider>();
    }
    Vector2 Screen(Vector3 world) const { return InputDriver::ScreenPointOf(world, camera); }

    Engine engine;
    TouchGestures& gestures = TouchGestures::Get();
    GestureLog log{gestures};
    InputDriver driver;
    Camera* camera = nullptr;
    GameObject* ball = nullptr;
};

struct DragCase {
    const char* name;
    Vector3 from, to;
    int frames;
    std::vector<std::string> expected;
};
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class InputGestureDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(InputGestureDrag, ReportsStartDragsAndEndWithThePickedObject) {
    const DragCase& c = GetParam();
    World w;
    w.driver.Drag(w.Screen(c.from), w.Screen(c.to), c.frames);
    EXPECT_EQ(w.log.lines, c.expected);
    EXPECT_FALSE(w.gestures.IsDragging());
}

INSTANTIATE_TEST_SUITE_P(
    Input, InputGestureDrag,
    ::testing::Values(
        // The first move starts the drag, each later one is a drag event, the release ends it.
        DragCase{"OverACollider", {0, 0, 0}, {3, 1, 0}, 5, Lines("Ball", 4)},
        // Picked where the press was, though the pointer is far from the ball when the drag begins.
        DragCase{"PickedAtThePress", {0.4f, 0.4f, 0}, {4, -3, 0}, 1, Lines("Ball", 0)},
        DragCase{"OverNothing", {2, 2, 0}, {3, 3, 0}, 3, Lines("none", 2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputGestures, NoDragEventWhileThePointerRests) {
    World w;
    w.driver.Press(w.Screen({0, 0, 0}));
    w.driver.MoveTo(w.Screen({1, 0, 0}));
    w.driver.RunFrames(5);
    EXPECT_TRUE(w.gestures.IsDragging());
    w.driver.MoveTo(w.Screen({2, 0, 0}));
    w.driver.Release();
    EXPECT_EQ(w.log.lines, Lines("Ball", 1));
}

TEST(InputGestures, MovesWithinOneFrameMakeOneDragEvent) {
    World w;
    w.driver.Press(w.Screen({0, 0, 0}));
    w.driver.MoveTo(w.Screen({1, 0, 0}));
    Input& input = Input::Get();
    // Pixels, y down: 30 and then 20 more to the right.
    Vector2 at{w.Screen({1, 0, 0}).x, float(w.camera->pixelHeight()) - w.Screen({1, 0, 0}).y};
    input.QueuePointer({PointerPhase::Move, {at.x + 30, at.y}, 0});
    input.QueuePointer({PointerPhase::Move, {at.x + 50, at.y}, 0});
    w.engine.Frame();
    ASSERT_EQ(w.log.lines, (std::vector<std::string>{"start Ball", "drag Ball"}));
    EXPECT_FLOAT_EQ(w.log.gestures.back().deltaMove().x, 50);
    EXPECT_FLOAT_EQ(w.log.gestures.back().deltaMove().y, 0);
}

// The threshold is 10 pixels on a 540-pixel-wide output and grows with the screen.
struct ThresholdCase {
    const char* name;
    int width, height;
    float move;  // pixels to the right of the press
    bool drags;
};
void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.name;
}

class InputGestureThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(InputGestureThreshold, APressBecomesADragOnlyPastIt) {
    const ThresholdCase& c = GetParam();
    World w;
    RenderSettings settings;
    settings.width = c.width;
    settings.height = c.height;
    settings.headless = true;
    ASSERT_TRUE(w.engine.GetService<Renderer>().Init(settings));
    Vector2 press = w.Screen({0, 0, 0});
    w.driver.Press(press);
    w.driver.MoveTo({press.x + c.move, press.y});
    w.driver.Release();
    // A press that never became a drag is a tap on what it picked.
    EXPECT_EQ(w.log.lines, c.drags ? Lines("Ball", 0) : std::vector<std::string>{"tap Ball"});
}

INSTANTIATE_TEST_SUITE_P(Input, InputGestureThreshold,
                         ::testing::Values(ThresholdCase{"StillPress", 540, 1170, 0, false},
                                           ThresholdCase{"BelowThreshold", 540, 1170, 9, false},
                                           ThresholdCase{"PastThreshold", 540, 1170, 11, true},
                                           ThresholdCase{"BelowOnALargerScreen", 1080, 2340, 15, false},
                                           ThresholdCase{"PastOnALargerScreen", 1080, 2340, 21, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputGestures, APointerTakenByAHigherConsumerStartsNoDrag) {
    World w;
    std::vector<PointerPhase> interfaceSaw;
    Input::Get().AddPointerConsumer(100, [&](const PointerEvent& e) {
        interfaceSaw.push_back(e.phase);
        return true;
    });
    w.driver.Drag(w.Screen({0, 0, 0}), w.Screen({3, 0, 0}), 4);
    EXPECT_TRUE(w.log.lines.empty());
    EXPECT_EQ(interfaceSaw.size(), 6u);  // down, four moves, up
}

TEST(InputGestures, ATapOverNothingCarriesWhereItWasReleased) {
    World w;
    const Vector2 at = w.Screen({2, 2, 0});
    w.driver.Press(at);
    w.driver.RunFrames(3);
    w.driver.MoveTo(at + Vector2{4, 0});
    w.driver.Release();
    ASSERT_EQ(w.log.lines, (std::vector<std::string>{"tap none"}));
    EXPECT_EQ(w.log.gestures.back().position(), (at + Vector2{4, 0}));
    EXPECT_EQ(w.log.gestures.back().camera(), w.camera);
    EXPECT_FALSE(w.gestures.IsDragging());
}

TEST(InputGestures, AHandlerBoundToADestroyedObjectIsDropped) {
    World w;
    GameObject* listener = GameObject::Create("Listener");
    int calls = 0;
    w.gestures.OnDragStart.Subscribe(listener->transform(), [&](const DragGesture&) { ++calls; });
    Destroy(listener);
    w.engine.Frame();
    w.driver.Drag(w.Screen({0, 0, 0}), w.Screen({3, 0, 0}), 2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w.log.lines, Lines("Ball", 1));
}

// The pointer ends over `target`; converting at the depth of `depthOf` must give `expected`.
struct WorldPointCase {
    const char* name;
    bool orthographic;
    Vector3 target, depthOf, expected;
};
void PrintTo(const WorldPointCase& c, std::ostream* os) {
    *os << c.name;
}

class InputGestureWorldPoint : public ::testing::TestWithParam<WorldPointCase> {};

TEST_P(InputGestureWorldPoint, ConvertsThePointerAtTheDepthOfAPoint) {
    const WorldPointCase& c = GetParam();
    World w(c.orthographic);
    w.driver.Press(w.Screen({0, 0, 0}));
    w.driver.MoveTo(w.Screen(c.target));
    ASSERT_EQ(w.log.gestures.size(), 1u);
    Vector3 p = w.log.gestures.back().GetTouchToWorldPoint(c.depthOf);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    EXPECT_NEAR(p.z, c.expected.z, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Input, InputGestureWorldPoint,
    ::testing::Values(
        WorldPointCase{"OrthographicKeepsTheDepth", true, {2, -1, 0}, {5, 5, 3}, {2, -1, 3}},
        WorldPointCase{"OrthographicOnThePlaneOfThePoint", true, {2, -1, 3}, {0, 0, 3}, {2, -1, 3}},
        // Seen in perspective, the point under the pointer on the ball's plane is where the ball is.
        WorldPointCase{"PerspectiveOnThePlaneOfThePoint", false, {2, -1, 0}, {0, 0, 0}, {2, -1, 0}},
        // Twice as far from the camera, twice as far from the view's middle.
        WorldPointCase{"PerspectiveFartherAway", false, {2, -1, 0}, {7, 7, 10}, {4, -2, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
