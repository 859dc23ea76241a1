// An extra empty tube of the level's capacity never takes a shipped level out of reach.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "puzzle/BallSortSolver.h"
#include "puzzle/Board.h"
#include "puzzle/LevelReader.h"

namespace fs = std::filesystem;
using Zest::BallSortSolver;
using Zest::Board;

namespace {

// The environment variable names the resources folder; without it the path is relative to the
// working directory.
fs::path LevelsFolder() {
    const char* resources = std::getenv("BALLSORT_RESOURCES");
    return fs::path(resources ? resources : "resources") / "Levels";
}

class ExtraTubeTest : public testing::TestWithParam<int> {};

TEST_P(ExtraTubeTest, EveryShippedLevelStaysSolvableWithTheExtraTube) {
    const fs::path folder = LevelsFolder() / ("Difficulty_" + std::to_string(GetParam()));
    // Stops here if the folder is missing, since the loop below would take that for a set without
    // levels.
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    BallSortSolver solver;
    // Any answer will do: a short optimal try, then a greedy one.
    BallSortSolver::Limits limits;
    limits.optimalNodes = 1000;
    limits.weights = {16};
    int checked = 0;
    // Levels are numbered from 0 without gaps; the first file that cannot be opened ends the set.
    for (int id = 0;; ++id) {
        std::ifstream in(folder / (std::to_string(id) + ".json"));
        if (!in) break;
        std::stringstream text;
        text << in.rdbuf();
        const Zest::Data data = Zest::LevelReader::Read(text.str());
        Board board = Board::FromLevel(data);
        // The first listed box gives the height, the same rule FromLevel uses for its empty boxes.
        board.AddBox(int(data.Boxes.front().size()));
        const auto result = solver.Solve(board.ToBallBoard(), limits);
        EXPECT_EQ(result.status, BallSortSolver::Status::Solved) << "level " << id;
        ++checked;
    }
    // Catches a gap in the numbering that would end the loop early and leave levels unchecked.
    EXPECT_GE(checked, 30);
}

INSTANTIATE_TEST_SUITE_P(Sets, ExtraTubeTest, testing::Values(0, 1, 2, 3, 4));

}  // namespace
