// Every level file the game ships, read as the game will read it, checked against the move
// rule and the manifest the generator wrote beside it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/BallSortSolver.h"
#include "puzzle/LevelCurve.h"
#include "puzzle/LevelGenerator.h"

namespace fs = std::filesystem;
using Zest::LevelCurve;
using Zest::LevelGenerator;
using Zest::BallBoard;
using Zest::BallSortSolver;

namespace {

fs::path LevelsFolder() {
    const char* resources = std::getenv("BALLSORT_RESOURCES");
    return fs::path(resources ? resources : BALLSORT_SOURCE_DIR "/resources") / "Levels";
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

nlohmann::json Manifest(int difficulty) {
    return ReadJson(LevelsFolder() / ("Difficulty_" + std::to_string(difficulty)) / "manifest.json");
}

int TotalMoves(int difficulty) {
    const auto manifest = Manifest(difficulty);
    int total = 0;
    for (const auto& entry : manifest.at("Levels")) total += entry.at("Moves").get<int>();
    return total;
}

class ShippedLevelsTest : public testing::TestWithParam<int> {};

TEST_P(ShippedLevelsTest, FolderHoldsLevelsZeroTo199AndTheManifest) {
    const fs::path folder = LevelsFolder() / ("Difficulty_" + std::to_string(GetParam()));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    std::set<std::string> expected{"manifest.json"};
    for (int id = 0; id < LevelCurve::kLevels; ++id) expected.insert(std::to_string(id) + ".json");
    EXPECT_EQ(names, expected);
}

TEST_P(ShippedLevelsTest, EveryLevelIsSoundSolvableAndMatchesTheManifest) {
    const int difficulty = GetParam();
    const fs::path folder = LevelsFolder() / ("Difficulty_" + std::to_string(difficulty));
    const auto manifest = ReadJson(folder / "manifest.json");
    ASSERT_EQ(manifest.at("Difficulty").get<int>(), difficulty);
    const auto& entries = manifest.at("Levels");
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(LevelCurve::kLevels));

    BallSortSolver solver;
    const auto limits = LevelGenerator::SolverLimits();
    for (int id = 0; id < LevelCurve::kLevels; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const auto level = ReadJson(folder / (std::to_string(id) + ".json"));
        ASSERT_TRUE(level.is_object());
        const int emptyBoxes = level.at("EmptyBoxes").get<int>();
        const auto boxes = level.at("Boxes").get<std::vector<std::vector<int>>>();
        ASSERT_FALSE(boxes.empty());
        const int capacity = static_cast<int>(boxes.front().size());
        const int total = static_cast<int>(boxes.size()) + emptyBoxes;

        EXPECT_GE(emptyBoxes, 1);
        EXPECT_LE(emptyBoxes, 2);
        EXPECT_LE(total, 14);  // the camera frames no more
        EXPECT_GE(capacity, 3);
        EXPECT_LE(capacity, 5);
        std::map<int, int> counts;
        for (const auto& box : boxes) {
            EXPECT_EQ(static_cast<int>(box.size()), capacity);
            const bool solved =
                std::all_of(box.begin(), box.end(), [&](int ball) { return ball == box.front(); });
            EXPECT_FALSE(solved);
            for (int ball : box) ++counts[ball];
        }
        // Ids 0..n-1, each filling exactly one box.
        ASSERT_EQ(counts.size(), boxes.size());
        EXPECT_EQ(counts.begin()->first, 0);
        EXPECT_EQ(counts.rbegin()->first, static_cast<int>(counts.size()) - 1);
        for (const auto& [ball, count] : counts) EXPECT_EQ(count, capacity) << "id " << ball;

        const auto& entry = entries.at(id);
        EXPECT_EQ(entry.at("Id").get<int>(), id);
        EXPECT_EQ(entry.at("Colours").get<int>(), static_cast<int>(counts.size()));
        EXPECT_EQ(entry.at("Capacity").get<int>(), capacity);
        EXPECT_EQ(entry.at("Boxes").get<int>(), total);
        EXPECT_EQ(entry.at("EmptyBoxes").get<int>(), emptyBoxes);

        const BallBoard board = BallBoard::FromLevel(boxes, emptyBoxes);
        const auto result = solver.Solve(board, limits);
        ASSERT_EQ(result.status, BallSortSolver::Status::Solved);
        BallBoard played = board;
        for (const auto& move : result.moves) ASSERT_TRUE(played.Apply(move));
        EXPECT_TRUE(played.IsWon());
        const int moves = static_cast<int>(result.moves.size());
        EXPECT_EQ(entry.at("Moves").get<int>(), moves);
        EXPECT_EQ(entry.at("Optimal").get<bool>(), result.mode == BallSortSolver::Mode::Optimal);
        EXPECT_LE(entry.at("LowerBound").get<int>(), moves);
        const auto band = entry.at("Band").get<std::vector<int>>();
        ASSERT_EQ(band.size(), 2u);
        EXPECT_GE(moves, band[0]);
        EXPECT_LE(moves, band[1]);
    }
}

TEST_P(ShippedLevelsTest, LevelsGetLongerThroughTheSet) {
    const auto manifest =
        ReadJson(LevelsFolder() / ("Difficulty_" + std::to_string(GetParam())) / "manifest.json");
    // By quarters: single levels may dip a move or two, the trend may not.
    int previous = 0;
    for (int quarter = 0; quarter < 4; ++quarter) {
        int sum = 0;
        for (int id = quarter * 50; id < (quarter + 1) * 50; ++id)
            sum += manifest.at("Levels").at(id).at("Moves").get<int>();
        EXPECT_GT(sum, previous) << "quarter " << quarter;
        previous = sum;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedLevelsTest, testing::Range(0, LevelCurve::kDifficulties),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Difficulty_" + std::to_string(info.param);
                         });

TEST(ShippedLevelsSetsTest, HigherSetsAreHarder) {
    for (int difficulty = 1; difficulty < LevelCurve::kDifficulties; ++difficulty) {
        EXPECT_GT(TotalMoves(difficulty), TotalMoves(difficulty - 1)) << difficulty;
    }
}

TEST(ShippedLevelsSetsTest, HigherSetsAreAtLeastAsHardAtEveryStretch) {
    // A player who moves up a set at any level must not get easier boards. Single levels may
    // dip inside their bands, so the moves are compared ten levels at a time.
    constexpr int kStretch = 10;
    for (int difficulty = 1; difficulty < LevelCurve::kDifficulties; ++difficulty) {
        const auto higher = Manifest(difficulty).at("Levels");
        const auto lower = Manifest(difficulty - 1).at("Levels");
        for (int first = 0; first < LevelCurve::kLevels; first += kStretch) {
            int higherMoves = 0;
            int lowerMoves = 0;
            for (int id = first; id < first + kStretch; ++id) {
                higherMoves += higher.at(id).at("Moves").get<int>();
                lowerMoves += lower.at(id).at("Moves").get<int>();
            }
            EXPECT_GE(higherMoves, lowerMoves) << "set " << difficulty << " levels " << first << "+";
        }
    }
}

TEST(ShippedLevelsSetsTest, DefaultSetOpensWithATinyBoard) {
    // The tutorial plays on level 0 of the default set.
    const auto level = ReadJson(LevelsFolder() / "Difficulty_2" / "0.json");
    const auto board = BallBoard::FromLevel(level.at("Boxes").get<std::vector<std::vector<int>>>(),
                                            level.at("EmptyBoxes").get<int>());
    BallSortSolver solver;
    const auto result = solver.Solve(board);
    ASSERT_EQ(result.status, BallSortSolver::Status::Solved);
    EXPECT_EQ(result.mode, BallSortSolver::Mode::Optimal);
    EXPECT_LE(result.moves.size(), 3u);
    EXPECT_EQ(level.at("Boxes").size(), 2u);
}

TEST(ShippedLevelsSetsTest, DefaultSetRampsUpEarly) {
    // New players start here: 3-ball boxes with few colours only for the first ten levels.
    struct Stretch {
        int first;
        int last;
        int capacity;
        int fewestColours;
        int mostColours;
    };
    const Stretch stretches[] = {
        {0, 0, 3, 2, 2}, {1, 4, 3, 2, 3}, {5, 9, 3, 3, 4}, {10, 19, 4, 4, 4}, {20, 69, 4, 5, 5},
    };
    const auto levels = Manifest(2).at("Levels");
    for (const auto& stretch : stretches)
        for (int id = stretch.first; id <= stretch.last; ++id) {
            SCOPED_TRACE("level " + std::to_string(id));
            EXPECT_EQ(levels.at(id).at("Capacity").get<int>(), stretch.capacity);
            EXPECT_GE(levels.at(id).at("Colours").get<int>(), stretch.fewestColours);
            EXPECT_LE(levels.at(id).at("Colours").get<int>(), stretch.mostColours);
        }
    // From there the colours climb to ten, as many as the set ever shows.
    EXPECT_EQ(levels.at(LevelCurve::kLevels - 1).at("Colours").get<int>(), 10);
}

}  // namespace
