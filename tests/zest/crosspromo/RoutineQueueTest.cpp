#include "zest/crosspromo/RoutineQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zest/ZestTestRun.h"

namespace {

using Zest::CrossPromo::RoutineQueue;

class RoutineQueueTest : public zest_test::ZestTestRun {};

TEST_F(RoutineQueueTest, JobsRunOneAfterAnotherInTheOrderQueued) {
    RoutineQueue queue(host);
    std::vector<std::string> steps;
    const auto job = [&](std::string name, int frames) {
        // name and frames are copied because job's parameters are gone once it returns.
        return [&steps, name, frames]() -> engine::Routine {
            steps.push_back(name + " starts");
            for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
            steps.push_back(name + " ends");
        };
    };
    // a waits three frames and b none, so running them side by side would put "b ends" before "a
    // ends".
    queue.EnqueueAction(job("a", 3));
    queue.EnqueueAction(job("b", 0));
    queue.EnqueueAction(job("c", 1));
    EXPECT_TRUE(queue.IsRunning());
    RunFrames(10);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"a starts", "a ends", "b starts", "b ends", "c starts", "c ends"}));
    EXPECT_FALSE(queue.IsRunning());
    // An idle queue starts again with the next job.
    queue.EnqueueAction(job("d", 0));
    // d awaits nothing, so it finishes inside EnqueueAction without a frame.
    EXPECT_EQ(steps.back(), "d ends");
}

}  // namespace
