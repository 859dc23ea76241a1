#include "puzzle/BallSortSolver.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

using Zest::BallBoard;
using Zest::BallMove;
using Zest::BallSortSolver;

namespace {

using Status = BallSortSolver::Status;
using Mode = BallSortSolver::Mode;

// The board a list of moves leads to; fails the test on an illegal move.
BallBoard Play(BallBoard board, const std::vector<BallMove>& moves) {
    for (const auto& move : moves) EXPECT_TRUE(board.Apply(move)) << move.from << "->" << move.to;
    return board;
}

// Plain breadth-first search over raw boards: no canonical order, no bound, no pruning. The
// shortest win length, or none when no won board is reachable.
std::optional<int> ShortestByBreadthFirst(const BallBoard& start) {
    const auto key = [](const BallBoard& b) {
        std::string k;
        for (int i = 0; i < b.BoxCount(); ++i) {
            for (int ball : b.Box(i)) k += static_cast<char>('a' + ball);
            k += '|';
        }
        return k;
    };
    std::unordered_map<std::string, int> depth{{key(start), 0}};
    std::deque<BallBoard> queue{start};
    while (!queue.empty()) {
        const BallBoard board = std::move(queue.front());
        queue.pop_front();
        const int d = depth.at(key(board));
        if (board.IsWon()) return d;
        for (const auto& move : board.LegalMoves()) {
            BallBoard next = board;
            next.Apply(move);
            if (depth.emplace(key(next), d + 1).second) queue.push_back(std::move(next));
        }
    }
    return std::nullopt;
}

TEST(BallSortSolverTest, WonBoardNeedsNoMove) {
    BallSortSolver solver;
    for (const auto& board : {BallBoard::FromLevel({{0, 0, 0}, {1, 1, 1}}, 2), BallBoard({3, 3}, {{}, {}})}) {
        const auto result = solver.Solve(board);
        EXPECT_EQ(result.status, Status::Solved);
        EXPECT_EQ(result.mode, Mode::Optimal);
        EXPECT_TRUE(result.moves.empty());
        EXPECT_EQ(solver.NextMove(board), std::nullopt);
    }
}

TEST(BallSortSolverTest, OneMoveWin) {
    // Only the lone ball onto the pair wins; the other way round leaves a pair and a single.
    const BallBoard board({3, 3}, {{0, 0}, {0}});
    BallSortSolver solver;
    const auto result = solver.Solve(board);
    ASSERT_EQ(result.status, Status::Solved);
    EXPECT_EQ(result.moves, (std::vector<BallMove>{{1, 0}}));
    EXPECT_EQ(solver.NextMove(board), (BallMove{1, 0}));
}

TEST(BallSortSolverTest, TutorialBoardTakesThreeMoves) {
    // Each full box must lose a ball and get one back, and the first move can only go to the
    // empty box: three is the fewest.
    const auto board = BallBoard::FromLevel({{1, 1, 0}, {0, 0, 1}}, 1);
    BallSortSolver solver;
    const auto result = solver.Solve(board);
    ASSERT_EQ(result.status, Status::Solved);
    EXPECT_EQ(result.mode, Mode::Optimal);
    EXPECT_EQ(result.moves.size(), 3u);
    EXPECT_TRUE(Play(board, result.moves).IsWon());
}

TEST(BallSortSolverTest, ShortestLengthMatchesPlainBreadthFirstSearch) {
    // Small boards where a search with no cleverness can still visit everything.
    const BallBoard boards[] = {
        BallBoard::FromLevel({{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}, 1),
        BallBoard::FromLevel({{0, 0, 1, 1}, {1, 0, 1, 0}}, 1),
        BallBoard::FromLevel({{2, 1, 0}, {0, 2, 2}, {1, 0, 1}}, 1),
        BallBoard::FromLevel({{0, 1, 0, 1, 1}, {1, 0, 0, 1, 0}}, 1),
        // Mixed capacities: the boxes of size 2 and 3 are not interchangeable.
        BallBoard({2, 3, 3}, {{1, 0}, {1, 1, 0}, {}}),
        BallBoard({3, 2, 3, 2}, {{1, 0, 1}, {2, 0}, {0, 2, 1}, {}}),
    };
    BallSortSolver solver;
    for (std::size_t i = 0; i < std::size(boards); ++i) {
        SCOPED_TRACE(i);
        const auto expected = ShortestByBreadthFirst(boards[i]);
        ASSERT_TRUE(expected.has_value());
        const auto result = solver.Solve(boards[i]);
        ASSERT_EQ(result.status, Status::Solved);
        EXPECT_EQ(result.mode, Mode::Optimal);
        EXPECT_EQ(static_cast<int>(result.moves.size()), *expected);
        EXPECT_TRUE(Play(boards[i], result.moves).IsWon());
        EXPECT_LE(BallSortSolver::LowerBound(boards[i]), *expected);
    }
}

TEST(BallSortSolverTest, UnsolvableBoardsHaveNoAnswer) {
    const BallBoard boards[] = {
        BallBoard::FromLevel({{0, 1}, {1, 0}}, 0),        // no room for any move
        BallBoard::FromLevel({{0, 0, 1}, {1, 1, 1}}, 1),  // four 1s cannot fill boxes of three
        BallBoard({2, 1}, {{0, 1}, {}}),                  // counts fit, but one small box for two ids
    };
    BallSortSolver solver;
    for (std::size_t i = 0; i < std::size(boards); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(ShortestByBreadthFirst(boards[i]).has_value());
        const auto result = solver.Solve(boards[i]);
        EXPECT_EQ(result.status, Status::Unsolvable);
        EXPECT_TRUE(result.moves.empty());
        EXPECT_EQ(solver.NextMove(boards[i]), std::nullopt);
    }
}

TEST(BallSortSolverTest, NextMoveFromMidGameIsOnAShortestPath) {
    const auto start = BallBoard::FromLevel({{0, 1, 2, 3}, {3, 2, 0, 1}, {1, 3, 2, 0}, {2, 0, 1, 3}}, 1);
    // Positions partway into play, some of them after poor moves.
    const std::vector<std::vector<BallMove>> openings = {
        {{0, 4}},
        {{0, 4}, {1, 4}, {2, 0}},
        {{3, 4}, {3, 4}, {1, 3}, {1, 4}},
        {{1, 4}, {4, 1}, {2, 4}, {0, 2}, {4, 0}},
    };
    BallSortSolver solver;
    for (std::size_t i = 0; i < openings.size(); ++i) {
        SCOPED_TRACE(i);
        const BallBoard position = Play(start, openings[i]);
        const auto before = solver.Solve(position);
        ASSERT_EQ(before.mode, Mode::Optimal);
        ASSERT_FALSE(before.moves.empty());

        const auto hint = solver.NextMove(position);
        ASSERT_TRUE(hint.has_value());
        BallBoard next = position;
        ASSERT_TRUE(next.Apply(*hint));
        const auto after = solver.Solve(next);
        ASSERT_EQ(after.mode, Mode::Optimal);
        EXPECT_EQ(after.moves.size() + 1, before.moves.size());
    }
}

TEST(BallSortSolverTest, BoundedAnswerWhenTheOptimalSearchRunsOut) {
    const auto board = BallBoard::FromLevel({{0, 1, 2, 3}, {3, 2, 0, 1}, {1, 3, 2, 0}, {2, 0, 1, 3}}, 1);
    BallSortSolver solver;
    const auto shortest = solver.Solve(board);
    ASSERT_EQ(shortest.mode, Mode::Optimal);

    BallSortSolver::Limits limits;
    limits.optimalNodes = 20;
    limits.weights = {1.5, 3.0};
    const auto bounded = solver.Solve(board, limits);
    ASSERT_EQ(bounded.status, Status::Solved);
    EXPECT_EQ(bounded.mode, Mode::Bounded);
    EXPECT_TRUE(Play(board, bounded.moves).IsWon());
    EXPECT_GE(bounded.bound, 1.0);
    EXPECT_LE(static_cast<double>(bounded.moves.size()), bounded.bound * shortest.moves.size() + 1e-9);
    EXPECT_LE(bounded.lowerBound, static_cast<int>(shortest.moves.size()));

    limits.weights = {};
    const auto none = solver.Solve(board, limits);
    EXPECT_EQ(none.status, Status::LimitReached);
    EXPECT_TRUE(none.moves.empty());
    EXPECT_EQ(solver.NextMove(board, limits), std::nullopt);
    EXPECT_LE(none.lowerBound, static_cast<int>(shortest.moves.size()));
}

TEST(BallSortSolverTest, LargeBoardsHandOverEarlyAndLoseNothingToTheBoundedSearch) {
    // Nine ids of four with two empty boxes: the optimal search would need far more than its
    // budget on most of these, so the bounded search answers.
    const std::vector<std::vector<int>> boards[] = {
        {{3, 0, 6, 4},
         {4, 2, 6, 6},
         {0, 3, 5, 1},
         {6, 7, 4, 7},
         {7, 0, 8, 5},
         {4, 2, 3, 3},
         {0, 5, 1, 8},
         {8, 5, 2, 7},
         {1, 2, 8, 1}},
        {{8, 3, 0, 3},
         {6, 5, 6, 3},
         {8, 1, 7, 1},
         {6, 3, 4, 4},
         {7, 2, 8, 1},
         {2, 5, 0, 0},
         {0, 1, 6, 5},
         {8, 4, 2, 4},
         {5, 2, 7, 7}},
        {{0, 3, 4, 7},
         {2, 0, 3, 7},
         {3, 6, 1, 0},
         {2, 7, 5, 8},
         {5, 8, 4, 5},
         {3, 6, 6, 4},
         {8, 4, 7, 1},
         {0, 8, 2, 1},
         {2, 1, 6, 5}},
        {{4, 6, 1, 8},
         {5, 4, 1, 8},
         {5, 7, 0, 3},
         {3, 6, 7, 8},
         {7, 2, 0, 7},
         {4, 3, 2, 1},
         {3, 2, 6, 0},
         {4, 0, 8, 5},
         {2, 6, 1, 5}},
    };
    BallSortSolver::Limits boundedOnly;
    boundedOnly.optimalNodes = 1;
    BallSortSolver solver;
    for (std::size_t i = 0; i < std::size(boards); ++i) {
        SCOPED_TRACE(i);
        const auto board = BallBoard::FromLevel(boards[i], 2);
        const auto result = solver.Solve(board);
        ASSERT_EQ(result.status, Status::Solved);
        EXPECT_TRUE(Play(board, result.moves).IsWon());
        // A few times what the bounded search needs, not the million states of a long optimal
        // search first.
        EXPECT_LE(result.nodes, 150'000u);
        const auto bounded = solver.Solve(board, boundedOnly);
        ASSERT_EQ(bounded.status, Status::Solved);
        EXPECT_LE(result.moves.size(), bounded.moves.size());
    }
}

TEST(BallSortSolverTest, AnswersTheCallersBoxOrderAndIds) {
    // Ids need not start at 0 nor be dense, and boxes of different sizes may come in any order.
    const BallBoard board({4, 2, 4, 2}, {{7, 40, 7, 40}, {}, {40, 7, 40, 7}, {}});
    BallSortSolver solver;
    const auto result = solver.Solve(board);
    ASSERT_EQ(result.status, Status::Solved);
    EXPECT_EQ(static_cast<int>(result.moves.size()), ShortestByBreadthFirst(board).value());
    EXPECT_TRUE(Play(board, result.moves).IsWon());
}

}  // namespace
