// Every shipped level played to the end by hints alone, as the autoplay plays it: each position
// on the way must get a hint the game accepts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "puzzle/BallSortSolver.h"
#include "puzzle/LevelReader.h"

namespace fs = std::filesystem;
using Zest::BallBoard;
using Zest::BallSortSolver;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

fs::path LevelsFolder() {
    const char* resources = std::getenv("BALLSORT_RESOURCES");
    return fs::path(resources ? resources : BALLSORT_SOURCE_DIR "/resources") / "Levels";
}

class ShippedLevelHintsTest : public testing::TestWithParam<int> {};

TEST_P(ShippedLevelHintsTest, HintsAloneWinEveryLevel) {
    // A thousand levels of hints are too slow under the sanitizers; the default build covers it.
    if (kSanitized) GTEST_SKIP() << "sanitizer build";
    const fs::path folder = LevelsFolder() / ("Difficulty_" + std::to_string(GetParam()));
    ASSERT_TRUE(fs::exists(folder)) << folder;
    BallSortSolver solver;
    int levels = 0;
    for (int id = 0;; ++id) {
        std::ifstream in(folder / (std::to_string(id) + ".json"), std::ios::binary);
        if (!in) break;
        ++levels;
        SCOPED_TRACE("level " + std::to_string(id));
        std::stringstream text;
        text << in.rdbuf();
        const auto data = Zest::LevelReader::Read(text.str());
        BallBoard board = BallBoard::FromLevel(data.Boxes, data.EmptyBoxes);
        // Hints may wander from a shortest answer, but never round in circles.
        const int most = 4 * BallSortSolver::LowerBound(board) + 20;
        int moves = 0;
        while (!board.IsWon()) {
            ASSERT_LT(moves, most);
            const auto hint = solver.NextMove(board);
            ASSERT_TRUE(hint.has_value()) << "no hint after " << moves << " moves";
            // The game never lets a ball leave a solved box.
            ASSERT_FALSE(board.IsSolved(hint->from)) << "after " << moves << " moves";
            ASSERT_TRUE(board.Apply(*hint)) << "after " << moves << " moves";
            ++moves;
        }
    }
    EXPECT_GT(levels, 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedLevelHintsTest, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Difficulty_" + std::to_string(info.param);
                         });

}  // namespace
