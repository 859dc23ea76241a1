/*
 * Checks where tweened values stand on exact frames: when a tween starts to move, when it ends,
 * and how delay, loops, time scale, rotation mode and relative ends change that. Frames last 1/60
 * s, so a half-second tween is due on its 30th frame, and most tests stop one frame before and on
 * the due frame. Linear easing is set wherever a value in the middle is compared, because progress
 * then equals elapsed time divided by duration. Tests that run several cases in one world measure
 * frames from the start of each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenWorld.h"

using namespace engine;
using engine::testing::TweenWorld;

namespace {

// Empty subclasses of the shared world, needed only because TEST_F names its suite after the
// fixture class.
class TweenTiming : public TweenWorld {};
class TweenLoops : public TweenWorld {};
class TweenTimeScale : public TweenWorld {};
class TweenRotate : public TweenWorld {};
class TweenRelative : public TweenWorld {};

// Runs a callback from its Update and another from its LateUpdate.
class Hooks : public Script<Hooks> {
public:
    std::function<void()> update, lateUpdate;
    void Update() override {
        // Calling an empty std::function throws, so a hook that was not set has to be skipped.
        if (update) update();
    }
    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

TEST_F(TweenTiming, EndValueIsExactOnTheFrameThatReachesTheDuration) {
    const Vector3 start{0.3f, -1.7f, 2.1f};
    Vector3 freeValue = start;
    Color colour{0.1f, 0.2f, 0.3f, 1};
    struct Case {
        std::string name;
        // Kept as a function so that the tween is created only after the loop has reset the start
        // values.
        std::function<Tween()> make;
        std::function<Vector3()> read;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"DOMove",
         [&] {
             return Tweens::DOMove(t, {1.1f, 2.3f, -0.7f}, 0.5f);
         },
         [&] { return t->position(); },
         {1.1f, 2.3f, -0.7f}},
        {"DOMoveX",
         [&] { return Tweens::DOMoveX(t, 4.4f, 0.5f); },
         [&] { return t->position(); },
         {4.4f, start.y, start.z}},
        {"DOMoveZ",
         [&] { return Tweens::DOMoveZ(t, -3.3f, 0.5f); },
         [&] { return t->position(); },
         {start.x, start.y, -3.3f}},
        {"DOLocalMove",
         [&] {
             return Tweens::DOLocalMove(t, {7, 8, 9}, 0.5f);
         },
         [&] { return t->localPosition(); },
         {7, 8, 9}},
        {"DOLocalMoveY",
         [&] { return Tweens::DOLocalMoveY(t, 5.5f, 0.5f).SetEase(Ease::OutBounce); },
         [&] { return t->localPosition(); },
         {start.x, 5.5f, start.z}},
        {"DOScale float",
         [&] { return Tweens::DOScale(t, 1.2f, 0.5f).SetEase(Ease::OutElastic); },
         [&] { return t->localScale(); },
         {1.2f, 1.2f, 1.2f}},
        {"DOScale vector",
         [&] {
             return Tweens::DOScale(t, {0.5f, 2, 3}, 0.5f).SetEase(Ease::InOutBack);
         },
         [&] { return t->localScale(); },
         {0.5f, 2, 3}},
        {"To vector",
         [&] {
             return Tweens::To(
                 ball, [&] { return freeValue; }, [&](Vector3 v) { freeValue = v; }, Vector3{-9.9f, 0.01f, 3},
                 0.5f);
         },
         [&] { return freeValue; },
         {-9.9f, 0.01f, 3}},
        {"To colour",
         [&] {
             return Tweens::To(
                 ball, [&] { return colour; }, [&](Color c) { colour = c; }, Color::FromHex(0xFFB300), 0.5f);
         },
         [&] {
             return Vector3{colour.r, colour.g, colour.b};
         },
         {Color::FromHex(0xFFB300).r, Color::FromHex(0xFFB300).g, Color::FromHex(0xFFB300).b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins from the same place. The single-axis cases rely on it, since they
        // expect the other two axes to keep their start values.
        t->SetPosition(start);
        t->SetLocalScale(Vector3::one());
        freeValue = start;
        Tween tween = c.make();
        Frames(29);
        EXPECT_TRUE(tween.IsActive());
        // Frame 29 must still be short of the end, otherwise the next check could pass for a tween
        // that arrived early.
        EXPECT_NE(c.read(), c.expected);
        Frames(1);
        // Compared without tolerance on purpose: interpolating to 1.1 or -9.9 can miss by a
        // rounding error, and the final frame must not show that.
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTiming, FirstAdvanceIsByTheDeltaOfTheFrameAfterCreation) {
    // One tween made before the first frame, one made by a per-frame call during frame 1.
    GameObject* other = GameObject::Create("other");
    Tweens::DOMoveX(t, 1, 1).SetEase(Ease::Linear);
    std::vector<float> early, late;
    std::int64_t lateDone = 0;
    auto* hooks = ball->AddComponent<Hooks>();
    hooks->update = [&] {
        // The second tween is created inside frame 1, so it must not advance until frame 2,
        // whereas the first one already moves in frame 1.
        if (frame() == 1)
            Tweens::DOMoveX(other->transform(), 1, 1).SetEase(Ease::Linear).OnComplete([&] {
                lateDone = frame();
            });
    };
    // LateUpdate runs after the tweens of the frame have been applied, so index i holds the
    // positions of frame i + 1.
    hooks->lateUpdate = [&] {
        early.push_back(t->position().x);
        late.push_back(other->transform()->position().x);
    };
    Frames(61);
    EXPECT_NEAR(early[0], 1 / 60.0f, 1e-6f);
    EXPECT_EQ(early[59], 1);
    EXPECT_EQ(late[0], 0);
    EXPECT_NEAR(late[1], 1 / 60.0f, 1e-6f);
    // Frame 60 is only the 59th advance of the late tween, which leaves it at 59/60; it completes
    // one frame later.
    EXPECT_LT(late[59], 1);
    EXPECT_EQ(lateDone, 61);
}

TEST_F(TweenTiming, DelayedTweenTakesItsStartValueWhenTheDelayEnds) {
    int updates = 0;
    Tween tween = Tweens::DOMoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
    // The delay lasts 30 frames, so the tween is still waiting here and neither writes a value nor
    // calls OnUpdate.
    Frames(29);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(t->position().x, 0);
    t->SetPosition({4, 0, 0});  // moved by something else while the tween waits
    // This reaches frame 60: 30 frames of delay and 30 of the 60 frames of movement. A start value
    // taken at creation would give 5 instead of 7.
    Frames(31);
    EXPECT_NEAR(t->position().x, 7, 1e-4f);  // halfway from 4 to 10
    Frames(29);
    EXPECT_TRUE(tween.IsActive());
    // Frame 90 is the delay of 30 frames plus the full 60 of the tween.
    Frames(1);
    EXPECT_EQ(t->position().x, 10);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, TweenStartedOnCompleteContinuesFromTheEnd) {
    std::vector<float> xs;
    Tweens::DOMoveX(t, 2, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::DOMoveX(t, 0, 0.5f).SetEase(Ease::Linear);
    });
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        xs.push_back(t->position().x);
    }
    EXPECT_EQ(xs[29], 2);
    EXPECT_EQ(xs[59], 0);
    // The step across the join at frame 31 has to match all others. A follow-up tween that lost a
    // frame would show a step of 0 there, and one that advanced twice a step of 4/30.
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(std::fabs(xs[i] - xs[i - 1]), 2 / 30.0f, 1e-4f) << "frame " << i + 1;
}

TEST_F(TweenLoops, EndWhereTheLastLegEndsAndCompleteOnce) {
    struct Case {
        int loops;
        LoopType type;
        float atFrame40, end;
        std::int64_t endFrame;
    };
    // A leg is 30 frames, so frame 40 is 10 frames into the second one: a yoyo is on its way back
    // at 1 - 10/30 = 2/3, a restart is at 10/30. An even number of yoyo legs ends at the start, an
    // odd number at the end value.
    const Case cases[] = {
        {2, LoopType::Yoyo, 2 / 3.0f, 0, 60},
        {3, LoopType::Yoyo, 2 / 3.0f, 1, 90},
        {2, LoopType::Restart, 1 / 3.0f, 1, 60},
        {1, LoopType::Yoyo, 1, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.loops << " loops, type " << int(c.type));
        t->SetPosition({});
        const std::int64_t first = frame();
        int completes = 0;
        // A value outside the path from 0 to 1, so a callback that never ran cannot pass for one
        // that ran at 0.
        float xAtComplete = -1;
        std::int64_t completeFrame = 0;
        Tweens::DOMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completes;
            xAtComplete = t->position().x;
            completeFrame = frame() - first;
        });
        Frames(40);
        // The single-leg case is already over by frame 40, so it has no running value to check.
        if (c.endFrame > 40) {
            EXPECT_NEAR(t->position().x, c.atFrame40, 1e-4f);
        }
        Frames(100);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(completeFrame, c.endFrame);
        EXPECT_EQ(xAtComplete, c.end);
        EXPECT_EQ(t->position().x, c.end);
    }
}

TEST_F(TweenLoops, InfiniteYoyoKeepsGoingUntilKilled) {
    int completes = 0;
    // Set beyond both ends of the movement, so that the first update replaces them.
    float lo = 100, hi = -100;
    Tween bob = Tweens::DOLocalMoveY(t, 5, 1)
                    .SetDelay(0.5f)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnUpdate([&] {
                        lo = std::min(lo, t->localPosition().y);
                        hi = std::max(hi, t->localPosition().y);
                    })
                    .OnComplete([&] { ++completes; });
    Frames(60 * 20);
    EXPECT_TRUE(bob.IsPlaying());
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(lo, 0, 0.01f);
    EXPECT_NEAR(hi, 5, 0.01f);
    bob.Kill(true);
    // An endless yoyo has no last leg to settle on, so completing it leaves the end value,
    // whichever way it was heading.
    EXPECT_EQ(t->localPosition().y, 5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTimeScale, ScaledAndUnscaledTweensFinishOnTheirOwnClocks) {
    struct Case {
        bool unscaled;
        float delay;
        std::int64_t endFrame;  // at half speed
    };
    // The delay runs on the same clock as the tween. At half speed 1 s takes 120 frames and a
    // delay of 0.5 s adds 60, giving 180; unscaled it is 60 + 30 = 90.
    const Case cases[] = {{false, 0, 120}, {true, 0, 60}, {false, 0.5f, 180}, {true, 0.5f, 90}};
    Time::SetTimeScale(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unscaled " << c.unscaled << ", delay " << c.delay);
        const std::int64_t first = frame();
        std::int64_t done = 0;
        // After the first case t already stands at 1, yet the tween still has to take its full
        // duration.
        Tweens::DOMoveX(t, 1, 1).SetUpdate(c.unscaled).SetDelay(c.delay).OnComplete([&] {
            done = frame() - first;
        });
        Frames(200);
        EXPECT_EQ(done, c.endFrame);
    }
}

TEST_F(TweenTimeScale, UnscaledTweenMovesWhileTimeIsStopped) {
    GameObject* other = GameObject::Create("other");
    Time::SetTimeScale(0);
    Tween scaled = Tweens::DOMoveX(t, 1, 1);
    Tween unscaled = Tweens::DOMoveX(other->transform(), 1, 1).SetUpdate(true);
    Frames(60);
    EXPECT_EQ(t->position().x, 0);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(other->transform()->position().x, 1);
    EXPECT_FALSE(unscaled.IsActive());
}

TEST_F(TweenRotate, FastBeyond360TurnsAllTheWayThroughOneEighty) {
    GameObject* other = GameObject::Create("other");
    Transform* shortest = other->transform();
    // Both objects get the same target angle; only the mode differs, and the second uses the
    // default.
    Tweens::DORotate(t, {0, 0, -360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tweens::DORotate(shortest, {0, 0, -360}, 1).SetEase(Ease::Linear);
    std::vector<float> z;
    float shortestTurn = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        z.push_back(t->eulerAngles().z);
        // The largest angle over all frames is kept, because a full turn would end where it began
        // and the last frame alone could not reveal it.
        shortestTurn =
            std::max(shortestTurn, Quaternion::Angle(shortest->rotation(), Quaternion::identity()));
    }
    // Euler angles read back between 0 and 360, so a quarter of the way to -360 is -90 and shows
    // as 270.
    EXPECT_NEAR(z[14], 270, 0.01f);
    EXPECT_NEAR(z[29], 180, 0.01f);
    EXPECT_NEAR(z[44], 90, 0.01f);
    for (int i = 1; i < 59; ++i) {
        // Adding 360 keeps the argument of fmod positive. A turn the other way would give -6 + 360
        // = 354 instead of 6.
        float step = std::fmod(z[i - 1] - z[i] + 360, 360.0f);
        EXPECT_NEAR(step, 6, 0.01f) << "frame " << i + 1;  // clockwise, evenly
    }
    // Rotations are compared by the angle between them, since a finished turn may read as either 0
    // or nearly 360 degrees.
    EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::identity()), 0.01f);
    EXPECT_LT(shortestTurn, 0.01f);  // −360 is where it already is
}

TEST_F(TweenRotate, FastModeTakesTheShortestWay) {
    Tweens::DOLocalRotate(t, {0, 0, 270}, 1).SetEase(Ease::Linear);
    Frames(30);
    // 270 lies 90 degrees away going backwards, so halfway is -45; the long way round would stand
    // at 135.
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 0, -45)), 0.01f);
    Frames(30);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 0, 270)), 0.01f);
}

TEST_F(TweenRelative, EndValueIsAnOffsetFromTheStart) {
    GameObject* spinner = GameObject::Create("spinner");
    GameObject* grower = GameObject::Create("grower");
    t->SetPosition({3, 1, 0});
    spinner->transform()->SetLocalEulerAngles({0, 0, 90});
    Tweens::DOMoveX(t, 2, 1).SetRelative();
    Tweens::DOLocalRotate(spinner->transform(), {0, 0, -360}, 1, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
    Tweens::DOScale(grower->transform(), 1, 1).SetRelative();
    Frames(30);
    // Half of the -360 offset from a start of 90 is 90 - 180 = -90, read back as 270. Taken as an
    // absolute end value, -360 would give a different angle here.
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 270, 0.01f);
    Frames(30);
    // The offset of 2 is added to the starting x of 3, and y keeps its 1. The scale likewise grows
    // from 1 by 1 on each axis.
    EXPECT_EQ(t->position(), (Vector3{5, 1, 0}));
    EXPECT_LT(Quaternion::Angle(spinner->transform()->localRotation(), Quaternion::Euler(0, 0, 90)), 0.01f);
    EXPECT_EQ(grower->transform()->localScale(), (Vector3{2, 2, 2}));
}

}  // namespace
