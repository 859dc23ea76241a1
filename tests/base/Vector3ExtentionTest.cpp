/*
 * Checks that Multiply, Plus and Minus treat x, y and z separately, using values that binary
 * floating point holds exactly.
 */
#include "base/Vector3Extention.h"

#include <gtest/gtest.h>

using engine::Vector3;
using Zest::Vector3Extention;

namespace {

TEST(Vector3ExtentionTest, ComponentWiseOperations) {
    Vector3 a{1.5f, -2, 3}, b{2, 4, -0.5f};
    EXPECT_EQ(Vector3Extention::Multiply(a, b), Vector3(3, -8, -1.5f));
    EXPECT_EQ(Vector3Extention::Plus(a, b), Vector3(3.5f, 2, 2.5f));
    EXPECT_EQ(Vector3Extention::Minus(a, b), Vector3(-0.5f, -6, 3.5f));
}

}  // namespace
