#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameScript.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"

using namespace engine;

namespace {

using Steps = std::vector<std::string>;

FrameScript Inner(Steps& steps) {
    steps.push_back("inner 1");
    co_await FrameScript::NextFrame{};
    steps.push_back("inner 2");
}

FrameScript Outer(Steps& steps) {
    steps.push_back("outer 1");
    co_await Inner(steps);
    steps.push_back("outer 2");
    co_await FrameScript::NextFrame{};
    steps.push_back("outer 3");
}

// Each Advance runs up to the next frame wanted, through nested scripts, and nothing before it is called.
TEST(FrameScript, EachAdvanceRunsOneStepThroughNestedScripts) {
    Steps steps;
    FrameScript script = Outer(steps);
    EXPECT_TRUE(steps.empty());
    const std::vector<Steps> expected = {{"outer 1", "inner 1"},
                                         {"outer 1", "inner 1", "inner 2", "outer 2"}};
    for (const Steps& after : expected) {
        EXPECT_TRUE(script.Advance());
        EXPECT_EQ(steps, after);
    }
    EXPECT_FALSE(script.Advance());
    EXPECT_EQ(steps.back(), "outer 3");
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(script.Advance());
    EXPECT_FALSE(FrameScript().Advance());
}

FrameScript Throws(int& frames) {
    ++frames;
    co_await FrameScript::NextFrame{};
    throw std::runtime_error("gone");
}

FrameScript CatchesOnce(int& frames, bool& caught) {
    try {
        co_await Throws(frames);
    } catch (const std::runtime_error&) {
        caught = true;
    }
    co_await Throws(frames);
}

// A nested script's error reaches the awaiting script, and from the outermost one the caller of Advance.
TEST(FrameScript, ErrorsComeOutOfTheAwaitAndThenOutOfAdvance) {
    int frames = 0;
    bool caught = false;
    FrameScript script = CatchesOnce(frames, caught);
    EXPECT_TRUE(script.Advance());
    EXPECT_TRUE(script.Advance());
    EXPECT_TRUE(caught);
    EXPECT_EQ(frames, 2);
    EXPECT_THROW(script.Advance(), std::runtime_error);
    EXPECT_TRUE(script.done());
}

FrameScript Holds(std::shared_ptr<int> held) {
    co_await FrameScript::NextFrame{};
    *held += 1;
}

FrameScript HoldsNested(std::shared_ptr<int> held) {
    co_await Holds(held);
}

// A script dropped halfway frees what its nested scripts hold.
TEST(FrameScript, DroppedHalfwayFreesItsNestedScripts) {
    auto held = std::make_shared<int>(0);
    {
        FrameScript script = HoldsNested(held);
        EXPECT_TRUE(script.Advance());
        EXPECT_EQ(held.use_count(), 3);
    }
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(*held, 0);
}

FrameScript PressAndRelease(InputDriver& driver, std::vector<bool>& down) {
    driver.QueuePress({10, 10});
    co_await FrameScript::NextFrame{};
    down.push_back(Engine::Current().GetService<Input>().GetMouseButtonDown());
    driver.QueueRelease();
    co_await FrameScript::NextFrame{};
    down.push_back(Engine::Current().GetService<Input>().GetMouseButtonDown());
}

// What a script queues is what the frame run after its step sees, and only that frame.
TEST(FrameScript, InputQueuedInAStepReachesTheNextFrame) {
    Log::SetEchoToStderr(false);
    Engine engine(std::make_unique<SimulatedClock>());
    InputDriver driver(engine);
    std::vector<bool> down;
    FrameScript script = PressAndRelease(driver, down);
    int frames = 0;
    while (script.Advance()) {
        engine.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(down, (std::vector<bool>{true, false}));
    EXPECT_FALSE(driver.isPressed());
}

}  // namespace
