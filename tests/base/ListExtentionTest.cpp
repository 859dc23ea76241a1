/*
 * Checks the list helpers: shuffling in place, picking a random item with or without removing it,
 * and an inclusive range test. The two random sources are kept apart: Shuffle must not advance the
 * engine's generator, while RandomItem draws from it and so repeats under the same seed. Picking
 * from an empty list raises an error with a fixed text.
 */
#include "base/ListExtention.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using Zest::ListExtention;

namespace {

// Three items have 3! = 6 orders, each expected about 100 times in 600 rounds. Missing one by
// chance is practically impossible, so no seed is needed.
TEST(ListExtentionTest, ShuffleKeepsTheItemsAndReachesEveryOrder) {
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{1, 2, 3};
        ListExtention::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        seen.insert(list);
    }
    EXPECT_EQ(seen.size(), 6u);
}

// A count of zero or less means no pass at all. Eight items have 40320 orders, so an unwanted
// shuffle would hardly ever restore the original and go unnoticed.
TEST(ListExtentionTest, ShuffleOfTinyListsAndZeroTimesChangesNothing) {
    std::vector<int> empty;
    ListExtention::Shuffle(empty);
    EXPECT_TRUE(empty.empty());

    std::vector<std::string> one{"only"};
    ListExtention::Shuffle(one, 5);
    EXPECT_EQ(one, std::vector<std::string>{"only"});

    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8};
    for (int times : {0, -3}) {
        std::vector<int> list = original;
        ListExtention::Shuffle(list, times);
        EXPECT_EQ(list, original) << times;
    }
}

// Draws one number right after seeding, then seeds again and shuffles before drawing. If Shuffle
// took numbers from the engine's generator, the second draw would come from a later place in the
// sequence.
TEST(ListExtentionTest, ShuffleLeavesTheGameRandomSequenceAlone) {
    engine::Random::InitState(77);
    int expected = engine::Random::Range(0, 1000000);
    engine::Random::InitState(77);
    std::vector<int> list{1, 2, 3, 4, 5};
    ListExtention::Shuffle(list, 3);
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST(ListExtentionTest, RandomItemDrawsEveryItemFromTheEngineGenerator) {
    const std::vector<char> list{'a', 'b', 'c', 'd'};
    // 200 picks from four items make it practically certain that each one turns up.
    auto draw = [&] {
        std::string picks;
        for (int i = 0; i < 200; ++i) picks += ListExtention::RandomItem(list);
        return picks;
    };
    engine::Random::InitState(12);
    std::string first = draw();
    engine::Random::InitState(12);
    EXPECT_EQ(draw(), first);
    for (char c : list) EXPECT_NE(first.find(c), std::string::npos) << c;
}

TEST(ListExtentionTest, RemoveRandomTakesOneItemOut) {
    std::vector<int> list{10, 20, 30, 40};
    std::multiset<int> taken;
    while (!list.empty()) {
        std::size_t before = list.size();
        int item = ListExtention::RemoveRandom(list);
        EXPECT_EQ(list.size(), before - 1);
        // The values are distinct, so a count of 0 shows that the item returned is the very one
        // removed.
        EXPECT_EQ(std::count(list.begin(), list.end(), item), 0);
        taken.insert(item);
    }
    EXPECT_EQ(taken, (std::multiset<int>{10, 20, 30, 40}));
}

// EXPECT_THROW would check only the type, so the errors are caught by hand to compare their texts.
TEST(ListExtentionTest, EmptyListsRaiseWithTheirMessages) {
    std::vector<int> list;
    try {
        ListExtention::RandomItem(list);
        FAIL() << "RandomItem did not raise";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try {
        ListExtention::RemoveRandom(list);
        FAIL() << "RemoveRandom did not raise";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
    EXPECT_TRUE(list.empty());
}

TEST(ListExtentionTest, IsInIncludesBothEnds) {
    struct Case {
        int value, minimum, maximum;
        bool inside;
    } cases[] = {
        {5, 5, 9, true},  {9, 5, 9, true}, {7, 5, 9, true},  {10, 5, 9, false},
        {4, 5, 9, false}, {3, 3, 3, true}, {0, 5, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListExtention::IsIn(c.value, c.minimum, c.maximum), c.inside) << c.value;
    // The bounds may have another type than the value: integers against a float here, literals
    // against a std::string below.
    EXPECT_TRUE(ListExtention::IsIn(0.5f, 0, 1));
    EXPECT_TRUE(ListExtention::IsIn(std::string("b"), "a", "c"));
}

}  // namespace
