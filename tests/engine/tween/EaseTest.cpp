/*
 * Checks EaseValue, which turns an Ease and a time from 0 to 1 into a progress value. One test
 * pins known points on single curves, while the others check rules for whole curves: where they
 * start and end, how the In, Out and InOut variants mirror each other, and whether they stray
 * outside 0 to 1. Two tests walk the enum by integer value, so they depend on its declaration
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// These bound the walks over the enum, so an ease declared after kLast goes untested until kLast
// moves.
constexpr Ease kFirst = Ease::Linear, kLast = Ease::InOutBounce;

struct Point {
    Ease ease;
    float t, expected;
};

TEST(TweenEase, NamedEasesAtFixedPoints) {
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f, 1.0f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << "ease " << int(p.ease) << " at " << p.t;
}

TEST(TweenEase, EveryEaseRunsFromZeroToOne) {
    for (int e = int(kFirst); e <= int(kLast); ++e) {
        EXPECT_NEAR(EaseValue(Ease(e), 0), 0, 1e-6f) << "ease " << e;
        EXPECT_NEAR(EaseValue(Ease(e), 1), 1, 1e-6f) << "ease " << e;
    }
}

TEST(TweenEase, InIsOutMirroredAndInOutIsSymmetric) {
    // Every family is listed In, Out, InOut from InSine on.
    for (int in = int(Ease::InSine); in <= int(kLast); in += 3) {
        // The step of three lands on an In value only while that order holds; a lone ease inserted
        // among the families would pair unrelated curves.
        const Ease easeIn = Ease(in), easeOut = Ease(in + 1), easeInOut = Ease(in + 2);
        EXPECT_NEAR(EaseValue(easeInOut, 0.5f), 0.5f, 1e-5f) << "ease " << in + 2;
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // In is Out turned by half a turn: InBounce at 0.5 is 1 - 0.765625 = 0.234375.
            EXPECT_NEAR(EaseValue(easeIn, t), 1 - EaseValue(easeOut, 1 - t), 1e-5f)
                << "ease " << in << " at " << t;
            EXPECT_NEAR(EaseValue(easeInOut, t), 1 - EaseValue(easeInOut, 1 - t), 1e-5f)
                << "ease " << in + 2 << " at " << t;
        }
    }
}

TEST(TweenEase, OnlyBackAndElasticLeaveTheRange) {
    struct Range {
        Ease ease;
        bool dipsBelowZero, overshootsOne;
    };
    const Range ranges[] = {
        {Ease::InBack, true, false},     {Ease::OutBack, false, true},    {Ease::InOutBack, true, true},
        {Ease::InElastic, true, false},  {Ease::OutElastic, false, true}, {Ease::OutQuad, false, false},
        {Ease::OutBounce, false, false}, {Ease::InOutExpo, false, false}, {Ease::OutQuart, false, false},
    };
    for (const Range& r : ranges) {
        // A curve that stays in range leaves these two as they are, and the 1e-4 margin below
        // absorbs rounding.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 1000; ++i) {
            float v = EaseValue(r.ease, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo < -1e-4f, r.dipsBelowZero) << "ease " << int(r.ease) << " min " << lo;
        EXPECT_EQ(hi > 1 + 1e-4f, r.overshootsOne) << "ease " << int(r.ease) << " max " << hi;
    }
}

}  // namespace
