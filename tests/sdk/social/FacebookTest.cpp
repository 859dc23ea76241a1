/*
 * Checks that Facebook initialisation finishes one frame after it is requested, and that a
 * completion still pending when its engine ends is dropped. The first test makes the request from
 * a component's Start, the second from outside a frame.
 */
#include "sdk/social/Facebook.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using sdk::social::Facebook;

namespace {

// Starts the SDK from inside a frame, as the start-up component does.
class Starter : public engine::Script<Starter> {
public:
    void Start() override {
        calledFrame = engine::Time::frameCount();
        // The callback writes into this component, so the component must still exist on the next
        // frame.
        Facebook::Init([this] {
            ++completions;
            completedFrame = engine::Time::frameCount();
            // Read inside the callback to show that the SDK already counts as initialized when it
            // reports.
            initializedInCallback = Facebook::IsInitialized();
        });
    }
    // -1 means not reached; real frames count from 1.
    std::int64_t calledFrame = -1, completedFrame = -1;
    int completions = 0;
    bool initializedInCallback = false;
};

TEST(Facebook, InitCompletesOnTheNextFrame) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine;
    auto* starter = engine::GameObject::Create("start-up")->AddComponent<Starter>();
    engine.Frame();
    ASSERT_EQ(starter->calledFrame, 1);
    EXPECT_EQ(starter->completions, 0);
    EXPECT_FALSE(Facebook::IsInitialized());

    // Frame 2 is the one that completes; the two after it would expose a second call.
    engine.RunFrames(3);
    EXPECT_EQ(starter->completions, 1);
    EXPECT_EQ(starter->completedFrame, 2);
    EXPECT_TRUE(starter->initializedInCallback);
    EXPECT_TRUE(Facebook::IsInitialized());
}

TEST(Facebook, EngineEndingFirstDropsTheCompletion) {
    engine::Log::SetEchoToStderr(false);
    int completions = 0;
    {
        engine::Engine engine;
        // No frame runs before this engine ends, so the completion is still pending.
        Facebook::Init([&] { ++completions; });
    }
    engine::Engine next;
    // A completion that had leaked into the new engine would run within these frames.
    next.RunFrames(2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Facebook::IsInitialized());
}

}  // namespace
