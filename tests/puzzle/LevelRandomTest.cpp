#include "puzzle/LevelRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

using Zest::LevelRandom;

namespace {

TEST(LevelRandomTest, SameSeedSameSequenceOnEveryStandardLibrary) {
    // Pinned values: a change here means every shipped level would come out different.
    LevelRandom random(20240601);
    std::vector<std::uint64_t> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(random.Below(1000));
    EXPECT_EQ(draws, (std::vector<std::uint64_t>{922, 695, 317, 192, 935, 692, 745, 949}));

    LevelRandom again(20240601);
    for (std::uint64_t expected : draws) EXPECT_EQ(again.Below(1000), expected);
}

TEST(LevelRandomTest, BelowCoversTheRangeEvenly) {
    LevelRandom random(7);
    EXPECT_EQ(random.Below(1), 0u);
    std::array<int, 6> counts{};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) ++counts[random.Below(6)];
    for (int count : counts) EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 20);  // within 5%
    // A bound just past half the range is where plain modulo would be most lopsided.
    const std::uint64_t big = (std::uint64_t{1} << 63) + 1;
    int low = 0;
    for (int i = 0; i < 2000; ++i) low += random.Below(big) < big / 2;
    EXPECT_NEAR(low, 1000, 100);
}

TEST(LevelRandomTest, ShuffleKeepsTheValues) {
    LevelRandom random(3);
    std::vector<int> values(40);
    std::iota(values.begin(), values.end(), 0);
    auto shuffled = values;
    random.Shuffle(shuffled);
    EXPECT_NE(shuffled, values);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, values);
}

}  // namespace
