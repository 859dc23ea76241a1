/*
 * Builds small positions, plays moves on them and compares whole boards to pin down the puzzle's
 * rules. Make fills a fresh board box by box, and the indices used afterwards follow that order.
 * Where a move is refused or taken back, a copy made beforehand serves as the reference, so a
 * change to any box that equality covers shows up. The closing tests cover the two neighbours of
 * the board: the solver that receives its position and the reader that supplies its level data.
 */
#include "puzzle/Board.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/Data.h"
#include "puzzle/LevelReader.h"

using Zest::BallMove;
using Zest::Board;

namespace {

// Each pair is a capacity and the balls from bottom to top, so {3, {0, 1}} is a box for three with
// ball 1 on top and one place free.
Board Make(const std::vector<std::pair<int, std::vector<int>>>& boxes) {
    Board board;
    for (const auto& [capacity, balls] : boxes) board.AddBox(capacity, balls);
    return board;
}

TEST(BoardTest, FromLevelFillsTheListedBoxesAndSizesTheEmptyOnesByTheFirst) {
    Zest::Data data;
    // A listed box is exactly as tall as its list, giving capacities 3 and 2. The two empty boxes
    // must take 3 from the first box, not 2 from the last one listed.
    data.Boxes = {{0, 1, 0}, {1, 0}};
    data.EmptyBoxes = 2;
    const Board board = Board::FromLevel(data);
    ASSERT_EQ(board.BoxCount(), 4);
    EXPECT_EQ(board.Capacity(0), 3);
    EXPECT_EQ(board.Capacity(1), 2);
    EXPECT_EQ(board.Capacity(2), 3);
    EXPECT_EQ(board.Capacity(3), 3);
    EXPECT_EQ(board.Balls(0), (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(board.IsEmpty(2));
    // Filling the boxes from a level does not count as moves, so there is nothing to undo at the
    // start.
    EXPECT_TRUE(board.History().empty());
}

TEST(BoardTest, MoveRuleTakesTheTopOfAnUnsolvedBoxOntoAnyOtherWithRoom) {
    // Box 0 mixed, box 1 solved, box 2 has room, box 3 full and mixed, box 4 empty.
    const Board start = Make({{3, {0, 1}}, {2, {2, 2}}, {3, {1}}, {2, {0, 1}}, {2, {}}});
    struct Case {
        const char* what;
        int from, to;
        bool allowed;
    };
    const Case cases[] = {
        {"onto another id (no colour rule)", 0, 2, true},
        {"onto an empty box", 0, 4, true},
        {"from a full unsolved box", 3, 0, true},
        {"onto a full box", 0, 3, false},
        {"onto a solved box", 0, 1, false},
        {"from a solved box", 1, 4, false},
        {"from an empty box", 4, 0, false},
        {"onto its own box", 0, 0, false},
        {"from a box that does not exist", 5, 0, false},
        {"onto a box that does not exist", 0, -1, false},
    };
    for (const Case& c : cases) {
        // Each case plays on its own copy, otherwise an allowed move would change the position the
        // later cases rely on.
        Board board = start;
        // CanMove has to be asked before Move, because a successful move changes the position the
        // answer depends on.
        EXPECT_EQ(board.CanMove(c.from, c.to), c.allowed) << c.what;
        EXPECT_EQ(board.Move(c.from, c.to), c.allowed) << c.what;
        if (!c.allowed) {
            EXPECT_EQ(board, start) << c.what;
            continue;
        }
        // For the move 0 to 4, ball 1 must lie on top of box 4 and box 0 must shrink from two
        // balls to one.
        EXPECT_EQ(board.Balls(c.to).back(), start.Balls(c.from).back()) << c.what;
        EXPECT_EQ(board.Balls(c.from).size(), start.Balls(c.from).size() - 1) << c.what;
        EXPECT_EQ(board.History(), (std::vector<BallMove>{{c.from, c.to}})) << c.what;
    }
}

TEST(BoardTest, SolvedMeansFullOfOneIdAndWonMeansEveryBoxEmptyOrSolved) {
    struct Case {
        int capacity;
        std::vector<int> balls;
        bool solved;
    };
    // Both conditions count: three equal balls in a box for four are not enough, nor are four
    // balls with one stranger. A box of capacity 1 is solved by its single ball.
    const Case cases[] = {{4, {2, 2, 2, 2}, true},
                          {4, {2, 2, 2}, false},
                          {4, {}, false},
                          {4, {2, 2, 2, 3}, false},
                          {1, {5}, true}};
    for (const Case& c : cases) {
        const Board board = Make({{c.capacity, c.balls}});
        EXPECT_EQ(board.IsSolved(0), c.solved) << c.balls.size();
        // With a single box on the board, winning comes down to that box being solved or empty.
        EXPECT_EQ(board.IsWon(), c.solved || c.balls.empty()) << c.balls.size();
    }
    // One id across two boxes, one not full: not won.
    EXPECT_FALSE(Make({{2, {1, 1}}, {2, {1}}}).IsWon());
    EXPECT_TRUE(Make({{2, {1, 1}}, {2, {}}, {2, {0, 0}}}).IsWon());
}

TEST(BoardTest, UndoTakesBackTheLastMoveAlsoOneThatCompletedABox) {
    // Moving ball 1 from box 0 fills box 1 with {1, 1}. The empty box 2 is there so that the later
    // refusal can only come from box 1 being solved, not from a lack of room.
    Board board = Make({{2, {0, 1}}, {2, {1}}, {2, {}}});
    const Board start = board;
    ASSERT_TRUE(board.Move(0, 1));
    ASSERT_TRUE(board.IsSolved(1));
    // A solved box gives nothing away, but undo may take its ball back.
    EXPECT_FALSE(board.CanMove(1, 2));
    EXPECT_EQ(board.Undo(), (BallMove{0, 1}));
    EXPECT_FALSE(board.IsSolved(1));
    EXPECT_EQ(board, start);
    EXPECT_FALSE(board.CanUndo());
    // With no move left, undo returns no value and leaves the board as it is.
    EXPECT_EQ(board.Undo(), std::nullopt);
    EXPECT_EQ(board, start);
}

TEST(BoardTest, HistoryKeepsSeveralMovesInOrderAndUndoesThemLastFirst) {
    Board board = Make({{3, {0, 1, 0}}, {3, {1, 0, 1}}, {3, {}}});
    const Board start = board;
    // The boxes go from {0,1,0} {1,0,1} {} to {0,1} {1,0,1} {0}, then {0,1} {1,0} {0,1}, then {0}
    // {1,0,1} {0,1}, and end as {0,1} {1,0,1} {0}.
    const std::vector<BallMove> moves = {{0, 2}, {1, 2}, {0, 1}, {2, 0}};
    std::vector<Board> seen;
    for (const BallMove& m : moves) {
        // Stored before the move, so seen[i] is the position that undoing move i must bring back.
        seen.push_back(board);
        ASSERT_TRUE(board.Move(m.from, m.to)) << m.from << "->" << m.to;
    }
    EXPECT_EQ(board.History(), moves);
    // The index is unsigned, so it is tested before it is lowered: the body sees 3, 2, 1, 0 and
    // the loop ends there.
    for (std::size_t i = moves.size(); i-- > 0;) {
        EXPECT_EQ(board.Undo(), moves[i]);
        EXPECT_EQ(board, seen[i]);
        EXPECT_EQ(board.History(), std::vector<BallMove>(moves.begin(), moves.begin() + long(i)));
    }
    EXPECT_EQ(board, start);
}

TEST(BoardTest, AnAddedEmptyBoxTakesBalls) {
    Board board = Make({{2, {0, 1}}, {2, {1, 0}}});
    EXPECT_FALSE(board.CanMove(0, 1));
    // The argument 2 is the capacity, while the returned 2 is the index of the new box behind
    // boxes 0 and 1.
    EXPECT_EQ(board.AddBox(2), 2);
    EXPECT_TRUE(board.Move(0, 2));
    EXPECT_EQ(board.Balls(2), (std::vector<int>{1}));
}

TEST(BoardTest, RejectsBoxesThatCannotExist) {
    Board board;
    EXPECT_THROW(board.AddBox(2, {0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(board.AddBox(-1), std::invalid_argument);
    // A rejected box must not be left behind half added.
    EXPECT_EQ(board.BoxCount(), 0);
    EXPECT_THROW(board.Balls(0), std::out_of_range);
}

TEST(BoardTest, TheSolverSeesTheSameBoxes) {
    Board board = Make({{3, {0, 1}}, {2, {1}}});
    // A move comes first so that the solver's copy is shown to hold the current position, {0} and
    // {1, 1}, not the starting one.
    ASSERT_TRUE(board.Move(0, 1));
    const Zest::BallBoard solver = board.ToBallBoard();
    ASSERT_EQ(solver.BoxCount(), 2);
    EXPECT_EQ(solver.Capacity(0), 3);
    EXPECT_EQ(solver.Box(0), (std::vector<int>{0}));
    EXPECT_EQ(solver.Box(1), (std::vector<int>{1, 1}));
    EXPECT_TRUE(solver.IsSolved(1));
}

TEST(LevelReaderTest, ReadsALevelAndRejectsTextThatIsNotOne) {
    const Zest::Data data = Zest::LevelReader::Read(R"({"EmptyBoxes":1,"Boxes":[[0,1],[1,0]]})");
    EXPECT_EQ(data.EmptyBoxes, 1);
    EXPECT_EQ(data.Boxes, (std::vector<std::vector<int>>{{0, 1}, {1, 0}}));
    // A file with no box at all would leave nothing to play.
    for (const char* bad : {"not json", R"({"EmptyBoxes":2})", R"({"Boxes":"x"})", "[]", "{}"})
        EXPECT_ANY_THROW(Zest::LevelReader::Read(bad)) << bad;
    EXPECT_EQ(Zest::LevelReader::PathOf(2, 17), "Levels/Difficulty_2/17");
}

}  // namespace
