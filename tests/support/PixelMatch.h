#pragma once
// Pixel checks of screenshot tests: colours compared channel by channel within a tolerance, and the
// colour a translucent one makes over another.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

namespace testsupport {

inline ::testing::AssertionResult ColorNear(engine::Color got, engine::Color want, float tolerance) {
    auto off = [&](float a, float b) { return std::fabs(a - b) > tolerance; };
    if (!off(got.r, want.r) && !off(got.g, want.g) && !off(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << "), expected ("
           << want.r * 255 << ", " << want.g * 255 << ", " << want.b * 255 << ")";
}

inline engine::Color Over(engine::Color top, engine::Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

}  // namespace testsupport
