/*
 * Covers the board model: building it from a level or from explicit capacities, which moves it
 * accepts, and when it counts as won. A box is a list of ids with the top ball last, and it has
 * its own capacity. Moves check only for a ball to take and room to put it, so matching ids matter
 * to the win test alone.
 */
#include "puzzle/BallBoard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Zest::BallBoard;
using Zest::BallMove;

namespace {

TEST(BallBoardTest, LevelBoxesStartFullAndEmptyBoxesTakeTheFirstCapacity) {
    const auto board = BallBoard::FromLevel({{0, 1, 0, 1}, {1, 0, 1, 0}}, 2);
    ASSERT_EQ(board.BoxCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board.Capacity(i), 4);
    EXPECT_TRUE(board.IsFull(0));
    EXPECT_TRUE(board.IsFull(1));
    EXPECT_TRUE(board.IsEmpty(2));
    EXPECT_TRUE(board.IsEmpty(3));

    const auto mixed = BallBoard::FromLevel({{0, 0}, {1, 1, 1}}, 1);
    EXPECT_EQ(mixed.Capacity(0), 2);
    EXPECT_EQ(mixed.Capacity(1), 3);
    // The added empty box takes the first box's size, 2, not the larger 3.
    EXPECT_EQ(mixed.Capacity(2), 2);
}

TEST(BallBoardTest, RejectsBoardsTheLevelFormatCannotMean) {
    // In order: no boxes, a negative number of empty boxes, three balls in a box of two, a
    // negative id, and a capacity of zero.
    EXPECT_THROW(BallBoard::FromLevel({}, 1), std::invalid_argument);
    EXPECT_THROW(BallBoard::FromLevel({{0}}, -1), std::invalid_argument);
    EXPECT_THROW(BallBoard({2}, {{0, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(BallBoard({2}, {{-1}}), std::invalid_argument);
    EXPECT_THROW(BallBoard({0}, {{}}), std::invalid_argument);
}

TEST(BallBoardTest, AnyTopBallGoesOntoAnyOtherBoxWithRoom) {
    // No colour rule: a 1 may land on a 0.
    const BallBoard board({3, 3, 3}, {{0, 1}, {0, 0, 1}, {}});
    struct Case {
        BallMove move;
        bool legal;
    };
    const Case cases[] = {
        {{0, 2}, true},  {{1, 0}, true},   {{1, 2}, true},  {{0, 1}, false},  // onto a full box
        {{2, 0}, false},                                                      // from an empty box
        {{0, 0}, false}, {{-1, 0}, false}, {{0, 3}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.from << "->" << c.move.to);
        EXPECT_EQ(board.CanMove(c.move), c.legal);
        BallBoard copy = board;
        EXPECT_EQ(copy.Apply(c.move), c.legal);
        if (!c.legal) {
            // A refused move must leave the board exactly as it was.
            EXPECT_EQ(copy, board);
        }
    }
    BallBoard moved = board;
    ASSERT_TRUE(moved.Apply({1, 0}));
    // The 1 leaves the end of box 1 and lands at the end of box 0, filling it.
    EXPECT_EQ(moved.Box(0), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(moved.Box(1), (std::vector<int>{0, 0}));
    // Counted on the untouched original: 0 to 2, 1 to 0 and 1 to 2, the three legal rows above.
    EXPECT_EQ(board.LegalMoves().size(), 3u);
}

TEST(BallBoardTest, WonWhenEveryBoxIsEmptyOrFullOfOneId) {
    struct Case {
        std::vector<int> capacities;
        std::vector<std::vector<int>> boxes;
        bool won;
    };
    // A board with no balls at all counts as won. Full is measured against each box's own
    // capacity, so two 0s win in a box of 2 but not in a box of 3.
    const Case cases[] = {
        {{3, 3, 3}, {{0, 0, 0}, {1, 1, 1}, {}}, true}, {{3, 3}, {{}, {}}, true},
        {{3, 3, 3}, {{0, 0}, {1, 1, 1}, {0}}, false},  // one id throughout, but not full
        {{3, 3}, {{0, 0, 1}, {1, 1, 0}}, false},       {{2, 3}, {{0, 0}, {1, 1, 1}}, true},
    };
    for (const auto& c : cases) {
        const BallBoard board(c.capacities, c.boxes);
        EXPECT_EQ(board.IsWon(), c.won);
    }
}

}  // namespace
