// The daily board: the same for a date on every run and machine, solvable, with no box solved at the
// start, and graded by its weekday from Monday's level 20 to Sunday's level 150 of the default set.
#include "daily/DailyBoard.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "daily/DailyDate.h"
#include "puzzle/BallBoard.h"
#include "puzzle/LevelGenerator.h"
#include "zest/ZestABTest.h"

namespace {

using Zest::DailyBoard;
using Zest::DailyDate;
using Zest::LevelCurve;

constexpr std::int64_t Monday = 20822;  // 2027-01-04

std::string Json(const Zest::Data& data) {
    nlohmann::json json;
    json["EmptyBoxes"] = data.EmptyBoxes;
    json["Boxes"] = data.Boxes;
    return json.dump();
}

// Pinned: a change of the generator, its random source or the solver that moved a day's board would give
// players on different builds different boards. The browser's test (tests/web) checks the same board.
TEST(DailyBoard, ADateGivesTheSameBoardOnEveryRun) {
    const std::string board = Json(DailyBoard::BoardOf(Monday));
    EXPECT_EQ(Json(DailyBoard::BoardOf(Monday)), board);
    EXPECT_EQ(board, "{\"Boxes\":[[3,2,0,3],[4,2,2,3],[3,1,1,0],[4,4,1,1],[0,4,0,2]],\"EmptyBoxes\":2}");
    // The next Monday has a board of its own.
    EXPECT_NE(Json(DailyBoard::BoardOf(Monday + 7)), board);
}

TEST(DailyBoard, SevenDaysInARowAreGradedByTheirWeekday) {
    const int expectedLevels[] = {20, 42, 63, 85, 107, 128, 150};
    int lastTarget = 0;
    for (int i = 0; i < 7; ++i) {
        const std::int64_t day = Monday + i;
        SCOPED_TRACE(DailyDate::Text(day));
        ASSERT_EQ(DailyDate::Weekday(day), i);
        EXPECT_EQ(DailyBoard::LevelLike(i), expectedLevels[i]);
        const LevelCurve::Plan plan = DailyBoard::PlanOf(day);
        const LevelCurve::Plan level =
            LevelCurve::At(int(Zest::ZestABTest::DefaultDifficulty), expectedLevels[i]);
        EXPECT_EQ(plan.colours, level.colours);
        EXPECT_EQ(plan.capacity, level.capacity);
        EXPECT_EQ(plan.minMoves, level.minMoves);
        // Each day asks for a longer solution than the day before.
        EXPECT_GT(plan.minMoves + plan.maxMoves, lastTarget);
        lastTarget = plan.minMoves + plan.maxMoves;

        const Zest::LevelGenerator::Level made = DailyBoard::Make(day);
        ASSERT_EQ(int(made.boxes.size()), plan.colours);
        for (const auto& box : made.boxes) {
            EXPECT_EQ(int(box.size()), plan.capacity);
            EXPECT_FALSE(std::all_of(box.begin(), box.end(), [&](int id) { return id == box.front(); }));
        }
        // The solver's answer, played out, sorts it, within the plan's band.
        const int moves = int(made.solution.moves.size());
        EXPECT_GE(moves, plan.minMoves);
        EXPECT_LE(moves, plan.maxMoves);
        Zest::BallBoard board = Zest::BallBoard::FromLevel(made.boxes, made.emptyBoxes);
        for (const Zest::BallMove& move : made.solution.moves) ASSERT_TRUE(board.Apply(move));
        EXPECT_TRUE(board.IsWon());
    }
}

// No day of a year asks for a board the generator cannot find (it would leave the day without one).
TEST(DailyBoard, EveryDayOfAYearHasASolvedBoard) {
    for (std::int64_t day = Monday; day < Monday + 365; ++day) {
        const Zest::LevelGenerator::Level made = DailyBoard::Make(day);
        ASSERT_EQ(made.solution.status, Zest::BallSortSolver::Status::Solved) << DailyDate::Text(day);
    }
}

}  // namespace
