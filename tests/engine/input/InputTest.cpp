/*
 * Checks pointer and key input at three entry points. The polling tests send input through
 * InputDriver and then ask Input for its state, while the dispatch tests queue PointerEvents
 * directly and run Engine::Frame to have them handed to consumers. The parameterized suite starts
 * one step earlier, with raw SDL events given to HandleSdlEvent. Consumers turn what they receive
 * into short text lines, so order, pointer id and position are compared together. Each test builds
 * its own Engine before it asks for Input::Get().
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/InputDriver.h"

using namespace engine;

namespace {

// Coordinates are cut to whole pixels, not rounded: 877.5 reads as 877 and 146.25 as 146. Expected
// lines have to be written the same way.
std::string Describe(const PointerEvent& e) {
    const char* phase = e.phase == PointerPhase::Down   ? "down"
                        : e.phase == PointerPhase::Move ? "move"
                                                        : "up";
    return std::string(phase) + " " + std::to_string(e.pointerId) + " " + std::to_string(int(e.position.x)) +
           "," + std::to_string(int(e.position.y));
}

// Records what a consumer is handed; takes downs whose x is below `takeBelowX`.
struct Recorder {
    // Grows over the whole test, so a test with several presses clears it between them.
    std::vector<std::string> seen;
    // At -1 a down with a non-negative x is declined, so a Recorder left as it is only listens.
    float takeBelowX = -1;
    // The returned function holds a pointer to this Recorder, so the Recorder must stay alive and
    // in place while events can still reach it.
    Input::PointerConsumer Consumer() {
        return [this](const PointerEvent& e) {
            seen.push_back(Describe(e));
            // Only a down is a question of taking or declining. Moves and ups are answered with
            // true wherever they are, since they belong to a press already decided.
            return e.phase != PointerPhase::Down || e.position.x < takeBelowX;
        };
    }
};

TEST(InputPolling, ButtonStateFollowsPressAndRelease) {
    Engine engine;
    InputDriver driver;
    Input& input = Input::Get();

    driver.Press({100, 200});
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_FALSE(input.GetMouseButtonUp());
    EXPECT_EQ(input.mousePosition(), Vector2(100, 200));

    // Moving with the button held ends the "down" state but not the "held" one, which is what
    // tells the two queries apart.
    driver.MoveTo({150, 250});
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_EQ(input.mousePosition(), Vector2(150, 250));

    driver.Release();
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButton());

    // A frame without input is enough to clear the release, which is reported for one frame only.
    driver.RunFrames(1);
    EXPECT_FALSE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButtonDown());
}

TEST(InputPolling, KeyDownOnlyInTheFrameOfThePress) {
    Engine engine;
    InputDriver driver;
    Input& input = Input::Get();
    std::vector<std::string> heard;
    input.AddKeyListener([&](const KeyEvent& e) {
        heard.push_back((e.phase == KeyPhase::Down ? "down " : "up ") + std::to_string(e.key));
    });

    driver.KeyDown(SDLK_ESCAPE);
    EXPECT_TRUE(input.GetKeyDown(SDLK_ESCAPE));
    EXPECT_TRUE(input.GetKey(SDLK_ESCAPE));
    EXPECT_FALSE(input.GetKeyDown(SDLK_SPACE));
    // The key is still held here. The idle frame separates the press itself, which is over, from
    // the held state, which goes on.
    driver.RunFrames(1);
    EXPECT_FALSE(input.GetKeyDown(SDLK_ESCAPE));
    EXPECT_TRUE(input.GetKey(SDLK_ESCAPE));
    driver.KeyUp(SDLK_ESCAPE);
    EXPECT_FALSE(input.GetKey(SDLK_ESCAPE));
    // Listeners hear the two changes only; the frame in which the key was merely held adds no
    // line.
    EXPECT_EQ(heard, (std::vector<std::string>{"down " + std::to_string(SDLK_ESCAPE),
                                               "up " + std::to_string(SDLK_ESCAPE)}));
}

// Positions below are output pixels (y down) on the default 540 x 1170 output.
TEST(InputDispatch, TheConsumerThatTakesADownGetsItsMovesAndUpOnly) {
    Engine engine;
    Input& input = Input::Get();
    Recorder interface, scene;
    interface.takeBelowX = 270;  // the left half is "interface"
    // As wide as the output, so the scene takes whatever down gets as far as it.
    scene.takeBelowX = 540;
    // The lower priority is registered first, so the interface being asked first must come from
    // its 100 against 0 and not from the order of registration.
    input.AddPointerConsumer(0, scene.Consumer());
    input.AddPointerConsumer(100, interface.Consumer());

    // All three events are handled in one frame, so the choice made for the down must already hold
    // for the move and up behind it in the queue.
    auto press = [&](float x) {
        input.QueuePointer({PointerPhase::Down, {x, 500}, 0});
        input.QueuePointer({PointerPhase::Move, {x + 10, 500}, 0});
        input.QueuePointer({PointerPhase::Up, {x + 10, 500}, 0});
        engine.Frame();
    };
    press(100);
    EXPECT_EQ(interface.seen, (std::vector<std::string>{"down 0 100,500", "move 0 110,500", "up 0 110,500"}));
    EXPECT_TRUE(scene.seen.empty());

    interface.seen.clear();
    // 400 is not below 270, so the interface declines, and it is below 540, so the scene takes it.
    press(400);
    // Asked first and declined: the scene gets the whole press.
    EXPECT_EQ(interface.seen, (std::vector<std::string>{"down 0 400,500"}));
    EXPECT_EQ(scene.seen, (std::vector<std::string>{"down 0 400,500", "move 0 410,500", "up 0 410,500"}));
}

TEST(InputDispatch, EventsQueuedWhileHandlingWaitForTheNextFrame) {
    Engine engine;
    Input& input = Input::Get();
    Recorder r;
    input.AddPointerConsumer(0, [&](const PointerEvent& e) {
        r.seen.push_back(Describe(e));
        // Queues from inside the delivery. Only a down does so; the up it leads to queues nothing
        // more, and the exchange ends after two frames.
        if (e.phase == PointerPhase::Down) input.QueuePointer({PointerPhase::Up, e.position, e.pointerId});
        return true;
    });
    input.QueuePointer({PointerPhase::Down, {10, 20}, 0});
    engine.Frame();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"down 0 10,20"}));
    engine.Frame();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"down 0 10,20", "up 0 10,20"}));
}

TEST(InputDispatch, ARemovedConsumerIsNotCalledAgain) {
    Engine engine;
    Input& input = Input::Get();
    Recorder r;
    int id = input.AddPointerConsumer(0, r.Consumer());
    input.QueuePointer({PointerPhase::Down, {10, 20}, 0});
    engine.Frame();
    input.RemovePointerConsumer(id);
    // This up belongs to a press the consumer had taken, so removal must also end its hold on a
    // pointer that is still down.
    input.QueuePointer({PointerPhase::Up, {10, 20}, 0});
    engine.Frame();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"down 0 10,20"}));
}

// The defaults describe the left button of a real mouse. Positions are window points, before any
// scaling to pixels.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// Unlike the mouse helpers, x and y here run from 0 to 1 across the output.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A non-zero repeat marks a down that comes from holding the key, not from a new press.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// One row of the SDL table: the events fed in and the exact lines expected from each listener. An
// empty list means that nothing may arrive there.
struct SdlCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> pointers;
    std::vector<std::string> keys;
};
// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const SdlCase& c, std::ostream* os) {
    *os << c.name;
}

class InputSdlEvents : public ::testing::TestWithParam<SdlCase> {};

TEST_P(InputSdlEvents, BecomeQueuedInputEvents) {
    const SdlCase& c = GetParam();
    Engine engine;
    Input& input = Input::Get();
    std::vector<std::string> pointers, keys;
    // Takes every pointer, so that moves and ups are delivered here too.
    input.AddPointerConsumer(0, [&](const PointerEvent& e) {
        pointers.push_back(Describe(e));
        return true;
    });
    input.AddKeyListener([&](const KeyEvent& e) {
        keys.push_back((e.phase == KeyPhase::Down ? "down " : "up ") + std::to_string(e.key));
    });
    // A high-density window: two output pixels per window point.
    for (const SDL_Event& e : c.events) input.HandleSdlEvent(e, 2, 2);
    engine.Frame();
    EXPECT_EQ(pointers, c.pointers);
    EXPECT_EQ(keys, c.keys);
}

// Built with the same conversion as the listener's text, so the rows need no key number written
// out.
const std::string kSpace = std::to_string(SDLK_SPACE);

INSTANTIATE_TEST_SUITE_P(
    Input, InputSdlEvents,
    ::testing::Values(
        SdlCase{"MouseScaledToPixels",
                {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(15, 25),
                 MouseButton(SDL_MOUSEBUTTONUP, 15, 25)},
                {"down 0 20,40", "move 0 30,50", "up 0 30,50"},
                {}},
        SdlCase{"OtherButtonsIgnored",
                {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT),
                 MouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT)},
                {},
                {}},
        // SDL copies touches into mouse events; the finger events already carry them.
        SdlCase{"MouseCopiesOfTouchesIgnored",
                {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                 MouseMotion(11, 21, SDL_TOUCH_MOUSEID)},
                {},
                {}},
        // Finger positions are fractions of the output (540 x 1170 here).
        SdlCase{
            "FingersGetSmallIds",
            {Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 42, 0.25f, 0.125f),
             Finger(SDL_FINGERMOTION, 987654321, 0.5f, 0.75f), Finger(SDL_FINGERUP, 987654321, 0.5f, 0.75f),
             Finger(SDL_FINGERUP, 42, 0.25f, 0.125f), Finger(SDL_FINGERDOWN, 7, 0, 0)},
            {"down 1 270,585", "down 2 135,146", "move 1 270,877", "up 1 270,877", "up 2 135,146",
             "down 1 0,0"},
            {}},
        SdlCase{"KeysWithoutRepeats",
                {Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_SPACE, 1), Key(SDL_KEYUP, SDLK_SPACE)},
                {},
                {"down " + kSpace, "up " + kSpace}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
