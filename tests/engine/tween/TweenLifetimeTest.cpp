/*
 * Checks how tweens end and what their handles and callbacks may do around that moment. Most tests
 * start tweens on the fixture's ball or its transform t, step whole frames of 1/60 s, interfere by
 * killing, pausing or destroying something, then step well past the natural end to show that
 * nothing fires late. Tween handles are small references that may outlive the tween, so many
 * checks use a handle after its tween is gone. Callbacks capture local counters by reference, so
 * those locals must outlive the frames that run them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenWorld.h"

using namespace engine;
using engine::testing::TweenWorld;

namespace {

// TEST_F takes the suite name from the fixture class, so each subject gets its own empty subclass
// of the shared world.
class TweenTarget : public TweenWorld {};
class TweenCallbacks : public TweenWorld {};
class TweenKill : public TweenWorld {};
class TweenDelayedCall : public TweenWorld {};
class TweenHandle : public TweenWorld {};
class TweenCapacity : public TweenWorld {};

TEST_F(TweenTarget, DestroyedTargetDiesWithoutCallbacks) {
    GameObject* parent = GameObject::Create("tube");
    // The child is never destroyed directly; its tween has to die because the parent takes it
    // along.
    GameObject* child = GameObject::Create("ball in tube", parent->transform());
    int updates = 0, completes = 0, calls = 0;
    std::vector<Tween> started = {
        Tweens::DOMove(t, {5, 5, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }),
        Tweens::DOScale(t, 3, 1).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { ++updates; }),
        Tweens::DelayedCall(ball, 0.5f, [&] { ++calls; }),
        Tweens::DOLocalMoveX(child->transform(), 2, 1).OnComplete([&] { ++completes; }),
    };
    // Ten frames are a sixth of a second, so neither the one-second tweens nor the half-second
    // call is due before the objects go.
    Frames(10);
    Destroy(ball);
    Destroy(parent);
    Frames(1);  // destruction takes effect at the end of this frame
    // Read only after the destruction frame, since updates may still run during that frame.
    const int updatesBefore = updates;
    for (const Tween& tween : started) tween.Kill(true);  // completing a tween of a dead target stays quiet
    Frames(120);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(calls, 0);
    for (const Tween& tween : started) EXPECT_FALSE(tween.IsActive());
    // The endless yoyo could never finish by itself, so a count of zero shows that losing the
    // target removed it.
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenCallbacks, OnCompleteRunsAfterTheEndValueIsApplied) {
    std::vector<std::string> events;
    const Vector3 end{1, 2, 0};
    Tweens::DOMove(t, end, 0.3f)
        .SetEase(Ease::OutBounce)
        .OnUpdate([&] {
            if (t->position() == end) events.push_back("update at end");
        })
        .OnComplete([&] { events.push_back(t->position() == end ? "complete at end" : "complete early"); });
    Frames(60);
    // The single update entry shows that the end value was in place before the last OnUpdate, and
    // that no update followed the completion.
    EXPECT_EQ(events, (std::vector<std::string>{"update at end", "complete at end"}));
}

TEST_F(TweenCallbacks, CallbacksMayKillAndCreateTweensIncludingTheirOwn) {
    GameObject* a = GameObject::Create("a");
    GameObject* c = GameObject::Create("c");
    GameObject* d = GameObject::Create("d");
    int aUpdates = 0, cCompletes = 0, dCompletes = 0, made = 0, replaced = 0;

    // Kills itself from its third update.
    Tween aTween;
    aTween = Tweens::DOMoveX(a->transform(), 1, 1).OnUpdate([&] {
        if (++aUpdates == 3) aTween.Kill();
    });
    const Tween cTween = Tweens::DOMoveX(c->transform(), 9, 1).OnComplete([&] { ++cCompletes; });
    // Completes another tween, kills itself again, and starts new ones, enough to grow the storage.
    Tween bTween;
    bTween = Tweens::DOMoveX(t, 1, 0.1f).OnComplete([&] {
        // Completing c from here runs its OnComplete inside this callback, long before its own
        // second is over.
        cTween.Kill(true);
        // This tween is already completing, so the call must not run this callback again; a second
        // pass would start another 200 tweens and break the count of made.
        bTween.Kill(true);
        Tweens::Kill(ball, true);
        Tweens::DOMoveX(d->transform(), 3, 0.2f).OnComplete([&] { ++dCompletes; });
        // Starting this many while a callback is on the stack means the tween system cannot hold
        // references into its storage across the call.
        for (int i = 0; i < 200; ++i) Tweens::DOMoveY(t, float(i), 0.1f).OnComplete([&] { ++made; });
    });
    // Replaces its own update callback from inside it; the old one's captures must outlive that call.
    auto label = std::make_shared<std::string>(std::string(64, 'x'));
    Tween eTween;
    eTween = Tweens::To(
                 nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1)
                 .OnUpdate([&, label] {
                     // This swaps out the closure that is now executing, and the next line still
                     // reads its captured label.
                     eTween.OnUpdate([&] { ++replaced; });
                     EXPECT_EQ(label->size(), 64u);
                 });

    Frames(120);
    EXPECT_EQ(aUpdates, 3);
    EXPECT_FALSE(aTween.IsActive());
    EXPECT_EQ(c->transform()->position().x, 9);
    EXPECT_EQ(cCompletes, 1);
    EXPECT_EQ(dCompletes, 1);
    EXPECT_EQ(d->transform()->position().x, 3);
    EXPECT_EQ(made, 200);
    // One second is 60 updates. The first runs the old callback, which installs the new one,
    // leaving 59 for the replacement.
    EXPECT_EQ(replaced, 59);
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenCallbacks, FailuresAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    int updates = 0, completes = 0, brokenCompletes = 0;
    // A callback that raises once: logged, the tween carries on.
    Tweens::DOMoveX(t, 1, 0.5f)
        .OnUpdate([&] {
            // Throwing on the first update only lets the remaining frames show that the tween
            // still reaches its end and completes.
            if (++updates == 1) throw std::runtime_error("update failed");
        })
        .OnComplete([&] { ++completes; });
    // A setter that raises: logged once, and that tween ends without calling back.
    float value = 0;
    Tween broken =
        Tweens::To(
            ball, [&] { return value; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f, 0.5f)
            .OnComplete([&] { ++brokenCompletes; });
    Frames(60);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "update failed (in tween callback)"));
    // Half a second would be 30 setter calls, so a single log entry shows the tween stopped at its
    // first failure.
    EXPECT_EQ(log.Count("setter failed"), 1);
    EXPECT_EQ(t->position().x, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(brokenCompletes, 0);
}

TEST_F(TweenKill, KillLeavesTheValueOrCompletesIt) {
    struct Case {
        std::string name;
        bool complete;
        int loops;
        float delay;
        float expected;  // NaN: where the tween stood
        int completes;
    };
    // NaN works as a marker because no real position equals it; it has to be tested with isnan,
    // since NaN does not compare equal even to itself.
    const float here = std::nanf("");
    const Case cases[] = {
        {"kill", false, 1, 0, here, 0},
        {"complete", true, 1, 0, 1, 1},
        {"complete a yoyo back to its start", true, 2, 0, -2, 1},
        {"complete during the delay", true, 1, 1, 1, 1},
        {"kill during the delay", false, 1, 1, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetPosition({-2, 0, 0});
        int completes = 0;
        Tween tween =
            Tweens::DOMoveX(t, 1, 0.5f).SetLoops(c.loops, LoopType::Yoyo).SetDelay(c.delay).OnComplete([&] {
                ++completes;
            });
        // A quarter of a second is halfway through the undelayed leg, while the cases with a
        // one-second delay are still waiting at -2.
        Frames(15);
        const float before = t->position().x;
        tween.Kill(c.complete);
        const float expected = std::isnan(c.expected) ? before : c.expected;
        EXPECT_EQ(t->position().x, expected);
        EXPECT_EQ(completes, c.completes);
        EXPECT_FALSE(tween.IsActive());
        // With the 15 frames before, this makes 75, past both the half-second leg and the
        // one-second delay, so a tween that survived the kill would have moved t by now.
        Frames(60);
        EXPECT_EQ(t->position().x, expected);
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(TweenKill, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject* other = GameObject::Create("other");
    int ballCalls = 0, otherCompletes = 0;
    Tweens::DOMoveX(t, 1, 1).OnComplete([&] { ++ballCalls; });
    Tweens::DOScale(t, 2, 1).OnComplete([&] { ++ballCalls; });
    Tweens::DelayedCall(ball, 0.5f, [&] { ++ballCalls; });  // the object's own call
    Tweens::DelayedCall(t, 0.5f, [&] { ++ballCalls; });     // its transform's
    Tweens::DOMoveX(other->transform(), 1, 1).OnComplete([&] { ++otherCompletes; });
    Frames(10);
    // The move, the scale and the call bound to the transform make three. The object and its
    // transform count as separate targets, which leaves one for the ball.
    EXPECT_EQ(Tweens::Kill(t), 3);
    EXPECT_EQ(Tweens::Kill(ball), 1);
    EXPECT_EQ(Tweens::Kill(ball), 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    Frames(60);
    EXPECT_EQ(ballCalls, 0);
    EXPECT_EQ(otherCompletes, 1);
    EXPECT_EQ(other->transform()->position().x, 1);
}

TEST_F(TweenDelayedCall, RunsOnGameOrUnscaledTime) {
    struct Case {
        float timeScale;
        bool unscaled;
        std::int64_t frame;  // 0: not within 200 frames
    };
    // A call due after 1 s takes 60 frames at full speed and 1 / (0.5 / 60) = 120 at half speed.
    // Unscaled calls stay at 60 even when time stands still, whereas a scaled one then never comes
    // due.
    const Case cases[] = {{1, false, 60}, {0.5f, false, 120}, {0.5f, true, 60}, {0, false, 0}, {0, true, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time scale " << c.timeScale << ", unscaled " << c.unscaled);
        Time::SetTimeScale(c.timeScale);
        // The frame counter keeps running from case to case, so the expected frame is measured
        // from here.
        const std::int64_t first = frame();
        std::int64_t ran = 0;
        int runs = 0;
        Tweens::DelayedCall(
            nullptr, 1,
            [&] {
                ran = frame() - first;
                ++runs;
            },
            c.unscaled);
        Frames(200);
        EXPECT_EQ(ran, c.frame);
        EXPECT_EQ(runs, c.frame ? 1 : 0);
        Tweens::Kill(nullptr);
    }
}

TEST_F(TweenDelayedCall, KillCancelsAndKillWithCompleteRunsAtOnce) {
    int cancelled = 0, hurried = 0;
    Tween a = Tweens::DelayedCall(ball, 1, [&] { ++cancelled; });
    Tween b = Tweens::DelayedCall(
        nullptr, 1, [&] { ++hurried; }, true);
    Frames(10);
    a.Kill();
    b.Kill(true);
    // Checked before any further frame, because the completing kill has to run the call inside
    // Kill itself.
    EXPECT_EQ(hurried, 1);
    // Twice the delay passes, so a call that was still queued would show up as a cancelled or
    // second hurried run.
    Frames(120);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(hurried, 1);
}

TEST_F(TweenHandle, HandlesToNoOrDeadTweensDoNothing) {
    int calls = 0;
    Tween none;
    Tween missing = Tweens::DOMove(nullptr, {1, 1, 1}, 1);
    Tween done = Tweens::DOMoveX(t, 1, 0.1f);
    // Six frames are exactly the 0.1 s of the finished tween.
    Frames(6);
    // The finished tween's storage now serves this one; the old handle must not reach it.
    Tween next = Tweens::DOMoveY(t, 1, 0.5f).OnComplete([&] { ++calls; });
    for (const Tween& h : {none, missing, done}) {
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(h.IsPlaying());
        // The setters still chain on a dead handle. If one reached the new tween, the pause or the
        // delay would keep it from ending in time, and the replaced callback would add 100 instead
        // of 1.
        h.SetEase(Ease::Linear).SetDelay(1).SetLoops(3).OnComplete([&] { calls += 100; }).Pause();
        h.Kill(true);
    }
    EXPECT_TRUE(next.IsPlaying());
    Frames(30);
    EXPECT_EQ(calls, 1);
}

// A plain TEST rather than a fixture, because this one has to control when each engine is created
// and destroyed.
TEST(TweenHandleAcrossEngines, HandleOfAnEarlierEngineDoesNotReachALaterOne) {
    Log::SetEchoToStderr(false);
    Tween old;
    {
        Engine first;
        // The inner scope destroys the first engine before the second exists, while the handle
        // lives on outside it.
        old = Tweens::DOMoveX(GameObject::Create("a")->transform(), 1, 1);
    }
    EXPECT_FALSE(old.IsActive());
    Engine second;
    Transform* b = GameObject::Create("b")->transform();
    Tween fresh = Tweens::DOMoveX(b, 1, 1);
    // Both handles name the first tween of their engine, so a handle matched by slot position
    // alone would kill the fresh one here.
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    second.RunFrames(60);
    EXPECT_EQ(b->position().x, 1);
}

TEST_F(TweenHandle, PauseHoldsTheTweenAndPlayResumesIt) {
    Tween tween = Tweens::DOMoveX(t, 1, 0.5f).SetEase(Ease::Linear);
    Frames(10);
    tween.Pause();
    const float held = t->position().x;
    Frames(30);
    EXPECT_EQ(t->position().x, held);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // Paused frames do not count: 10 + 19 = 29 played frames leave the half-second tween one short
    // of its end, and the next frame finishes it.
    Frames(19);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(t->position().x, 1);
}

TEST_F(TweenCapacity, FinishedTweensGiveTheirStorageBack) {
    Tweens::SetCapacity(50, 10);
    EXPECT_EQ(tweens().slotCount(), 50u);
    int completes = 0;
    for (int round = 0; round < 5; ++round) {
        // Forty tweens of six frames each are over within the ten frames of a round, so 200 tweens
        // in total fit in 50 slots only if finished ones are reused.
        for (int i = 0; i < 40; ++i) Tweens::DOMoveX(t, float(i), 0.1f).OnComplete([&] { ++completes; });
        Frames(10);
    }
    EXPECT_EQ(completes, 200);
    EXPECT_EQ(tweens().slotCount(), 50u);
    EXPECT_EQ(tweens().activeCount(), 0);
}

}  // namespace
