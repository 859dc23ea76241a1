#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Routines and timed calls start from a component, and this one adds nothing of its own that could
// disturb the counts.
class Host : public Script<Host> {};

struct Routines : ::testing::Test {
    Engine engine;
    Host* host;
    std::vector<std::string> steps;
    Routines() {
        Log::SetEchoToStderr(false);
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    std::int64_t frame() const { return Time::frameCount(); }
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    // The lambda is kept in a variable because a coroutine reads its captures through the lambda
    // object, which has to outlive the last resume.
    auto body = [this]() -> Routine {
        steps.push_back("one");
        co_await NextFrame();
        steps.push_back("two");
    };
    auto h = host->StartRoutine(body());
    EXPECT_EQ(steps, (std::vector<std::string>{"one"}));
    EXPECT_TRUE(h.IsRunning());
    engine.Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, WaitsResumeInTheRightFrame) {
    std::int64_t gameFrame = 0, unscaledFrame = 0, realFrame = 0, condFrame = 0, endFrame = 0;
    bool flag = false;
    Time::SetTimeScale(0.5f);
    auto game = [&]() -> Routine {
        co_await WaitForSeconds(0.2f);  // 0.2 s of game time = 24 frames at half speed
        gameFrame = frame();
    };
    auto unscaled = [&]() -> Routine {
        co_await WaitForSecondsUnscaled(0.2f);  // 12 frames: the time scale does not slow it
        unscaledFrame = frame();
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.2f);  // 12 frames
        realFrame = frame();
    };
    auto cond = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        condFrame = frame();
        co_await WaitForEndOfFrame();
        endFrame = frame();
    };
    host->StartRoutine(game());
    host->StartRoutine(unscaled());
    host->StartRoutine(real());
    host->StartRoutine(cond());
    engine.RunFrames(5);
    flag = true;
    engine.RunFrames(30);
    EXPECT_EQ(unscaledFrame, 12);
    EXPECT_EQ(realFrame, 12);
    EXPECT_EQ(gameFrame, 24);
    EXPECT_EQ(condFrame, 6);
    EXPECT_EQ(endFrame, 6);  // the end of the same frame
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto inner = [this]() -> Routine {
        steps.push_back("inner start");
        co_await NextFrame();
        steps.push_back("inner end");
    };
    auto outer = [&, this]() -> Routine {
        steps.push_back("outer start");
        // Awaiting a routine runs its first step at once. When the inner one ends, the outer goes
        // on in the same frame, so one Frame call finishes both.
        co_await inner();
        steps.push_back("outer end");
    };
    host->StartRoutine(outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    engine.Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(Routines, StopWithTheirHost) {
    int ticks = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    auto h = host->StartRoutine(loop());
    engine.RunFrames(3);
    // One step inside the start call and one in each of the three frames.
    EXPECT_EQ(ticks, 4);
    host->gameObject()->SetActive(false);
    // Deactivating the host ends the routine at once, with no frame between, and activating it
    // again does not bring the routine back.
    EXPECT_FALSE(h.IsRunning());
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 4);

    host->gameObject()->SetActive(true);
    auto h2 = host->StartRoutine(loop());
    Destroy(host->gameObject());
    engine.Frame();
    EXPECT_FALSE(h2.IsRunning());
    // The scheduler holds nothing more, so ended routines are also removed and not just marked as
    // stopped.
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(Routines, StopThroughTheHandleAndFromInside) {
    int ticks = 0;
    RoutineHandle self;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            // The first step runs before StartRoutine returns, while self is still an empty
            // handle, so the routine stops itself at a later step. Stop does not cut the running
            // step short: the loop goes on to its co_await and is not resumed from there.
            if (ticks == 3) self.Stop();
            co_await NextFrame();
        }
    };
    self = host->StartRoutine(loop());
    engine.RunFrames(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    auto bad = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    };
    int good = 0;
    auto ok = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            ++good;
            co_await NextFrame();
        }
    };
    auto hb = host->StartRoutine(bad());
    host->StartRoutine(ok());
    engine.RunFrames(4);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "routine failed"));
    EXPECT_FALSE(hb.IsRunning());
    // The steps are one in the start call and one in each of two frames; the failure in the other
    // routine of the same host costs none of them.
    EXPECT_EQ(good, 3);
}

TEST_F(Routines, InactiveHostCannotStartARoutine) {
    LogCapture log;
    host->gameObject()->SetActive(false);
    bool ran = false;
    auto r = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling the lambda only creates the coroutine. Its body does not run until it is started, so
    // a refused start leaves ran false.
    auto h = host->StartRoutine(r());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "inactive"));
}

TEST_F(Routines, TimedCallsByNameAndCancel) {
    std::vector<std::string> fired;
    host->Invoke("a", 0.1f, [&] { fired.push_back("a"); });
    host->Invoke("b", 0.1f, [&] { fired.push_back("b"); });
    host->Invoke("b", 0.2f, [&] { fired.push_back("b2"); });
    EXPECT_TRUE(host->IsInvoking("b"));
    // Cancelling goes by name, so both calls named b are dropped, including the one with the
    // longer delay.
    host->CancelInvoke("b");
    EXPECT_FALSE(host->IsInvoking("b"));
    // Five frames are 5/60 = 0.083 s, just short of the 0.1 s delay.
    engine.RunFrames(5);
    EXPECT_TRUE(fired.empty());
    engine.RunFrames(1);  // 6/60 = 0.1 s
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    // A call cancelled by an earlier call of the same frame does not run.
    host->Invoke("x", 0, [&] { host->CancelInvoke("y"); });
    host->Invoke("y", 0, [&] { fired.push_back("y"); });
    engine.RunFrames(20);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
}

TEST_F(Routines, TimeScaleSlowsGameTimeOnly) {
    Time::SetTimeScale(0);
    // Sixty frames are one second of real time. With a scale of zero game time stands still, but
    // frames are still counted.
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(Time::time(), 0);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);
    EXPECT_EQ(Time::frameCount(), 60);
}

}  // namespace
