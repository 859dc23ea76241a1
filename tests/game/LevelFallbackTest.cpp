// Where a board comes from when the level files, the A/B difficulty or the skin do not give one.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "puzzle/BallSortSolver.h"
#include "puzzle/Board.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/game/GameWorld.h"
#include "zest/ZestABTest.h"

namespace gametest {
namespace {

using engine::LogChannel;
using sdk::remoteconfig::RemoteConfig;
using Zest::LevelController;

// Fixture with a fresh remote config, three ball templates (ids 0 to 2) and a board. RemoteConfig
// is one instance shared by the whole process, so it is reset both before and after a test; a
// difficulty left behind would otherwise decide which folder the next test reads.
class LevelFallbackTest : public GameWorld {
protected:
    LevelFallbackTest() {
        RemoteConfig::Instance().Reset();
        RemoteConfig::Instance().CheckAndFixDependenciesAsync([](auto) {});
        RunFrames(2);
        skin = MakeSkin(3);
        MakeBoard();
    }
    ~LevelFallbackTest() override { RemoteConfig::Instance().Reset(); }

    void UseDifficulty(std::int64_t difficulty) {
        RemoteConfig::Instance().SetDefaults({{"Difficulty", difficulty}});
    }
    void WriteLevel(std::int64_t difficulty, int id, const std::string& json) {
        WriteResource("Levels/Difficulty_" + std::to_string(difficulty) + "/" + std::to_string(id) + ".json",
                      json);
    }
    // Level n holds the ids n % 3 and (n + 1) % 3, so each one can be told apart.
    void WriteLevels(std::int64_t difficulty, int count) {
        for (int id = 0; id < count; ++id) {
            const std::string a = std::to_string(id % 3), b = std::to_string((id + 1) % 3);
            WriteLevel(difficulty, id,
                       "{\"EmptyBoxes\":1,\"Boxes\":[[" + a + "," + b + "],[" + b + "," + a + "]]}");
        }
    }
    // Keeps each load line from its LOAD LEVEL: part onwards, so a comparison does not depend on
    // what the log puts in front of it. One entry per attempt, in order.
    static std::vector<std::string> LoadLines(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const std::string& line : log.Lines(LogChannel::Info))
            if (auto at = line.find("LOAD LEVEL:"); at != std::string::npos) out.push_back(line.substr(at));
        return out;
    }
    // The board on screen can be played to its end.
    void ExpectWinnable() const {
        // A copy, so the moves played below leave the level's own board as it was.
        Zest::Board board = level->GetBoard();
        ASSERT_GT(board.BoxCount(), 0);
        Zest::BallSortSolver solver;
        const Zest::BallSortSolver::Result result = solver.Solve(board.ToBallBoard());
        ASSERT_EQ(result.status, Zest::BallSortSolver::Status::Solved);
        // The solver's answer is replayed through Board::Move, so a solution that breaks the
        // board's rules fails here even when the solver reports Solved.
        for (const Zest::BallMove& move : result.moves) ASSERT_TRUE(board.Move(move.from, move.to));
        EXPECT_TRUE(board.IsWon());
    }

    std::vector<Zest::BallController*> skin;
};

TEST_F(LevelFallbackTest, AHugeLevelLoadsAnEarlierOneAtOnce) {
    WriteLevels(2, 40);
    for (int huge : {INT_MAX, INT_MAX - 1}) {
        SCOPED_TRACE(huge);
        engine::LogCapture log;
        LoadLevel(huge);
        const int fallback = 30 + huge % 30;
        EXPECT_EQ(LoadLines(log),
                  (std::vector<std::string>{"LOAD LEVEL:" + std::to_string(huge) + " DIFFICULTY: 2",
                                            "LOAD LEVEL:" + std::to_string(fallback) + " DIFFICULTY: 2"}));
        EXPECT_EQ(BoardIds()[0], (std::vector<int>{fallback % 3, (fallback + 1) % 3}));
    }
}

TEST_F(LevelFallbackTest, ADifficultyWithoutLevelsPlaysTheDefaultOneWithOneWarning) {
    WriteLevels(2, 3);
    WriteLevel(3, 0, R"({"EmptyBoxes":1,"Boxes":[[2,2],[1,1]]})");
    for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{99}, INT64_MAX}) {
        SCOPED_TRACE(bad);
        UseDifficulty(bad);
        engine::LogCapture log;
        LoadLevel(1);
        LoadLevel(1);
        EXPECT_EQ(LoadLines(log),
                  (std::vector<std::string>{"LOAD LEVEL:1 DIFFICULTY: 2", "LOAD LEVEL:1 DIFFICULTY: 2"}));
        EXPECT_EQ(BoardIds()[0], (std::vector<int>{1, 2}));
        EXPECT_EQ(log.Lines(LogChannel::Warning).size(), 1u);
        EXPECT_EQ(log.Count("No levels for difficulty " + std::to_string(bad) + "; playing difficulty 2."),
                  1);
    }
    // A difficulty with levels is played as it is.
    UseDifficulty(3);
    engine::LogCapture log;
    LoadLevel(0);
    EXPECT_EQ(BoardIds()[0], (std::vector<int>{2, 2}));
    EXPECT_TRUE(log.Lines(LogChannel::Warning).empty());
}

TEST_F(LevelFallbackTest, ABadLevelZeroFallsBackToTheDefaultDifficultyThenToABuiltInBoard) {
    UseDifficulty(3);
    WriteLevel(3, 0, R"({"EmptyBoxes":1,"Boxes":[[0,1)");
    WriteLevel(3, 1, R"({"EmptyBoxes":1,"Boxes":[[0,1],[1,0]]})");
    WriteLevel(2, 0, R"({"EmptyBoxes":1,"Boxes":[[2,0],[0,2]]})");
    {
        engine::LogCapture log;
        LoadLevel(0);
        EXPECT_EQ(LoadLines(log),
                  (std::vector<std::string>{"LOAD LEVEL:0 DIFFICULTY: 3", "LOAD LEVEL:0 DIFFICULTY: 2"}));
        EXPECT_EQ(BoardIds(), (std::vector<std::vector<int>>{{2, 0}, {0, 2}, {}}));
        EXPECT_EQ(ShownIds(), BoardIds());
    }

    // Neither folder has a level 0 that is a level: the built-in board, with one error line.
    WriteLevel(2, 0, R"({"EmptyBoxes":0,"Boxes":[]})");
    engine::LogCapture log;
    LoadLevel(0);
    EXPECT_TRUE(level->LevelData());
    EXPECT_EQ(log.Count("No level file for level 0 in difficulty 3; playing the built-in board."), 1);
    ExpectWinnable();
}

TEST_F(LevelFallbackTest, BallsASkinLacksComeFromSkinZero) {
    const std::vector<Zest::BallController*> shortSkin{MakeBallTemplate("Short0"),
                                                       MakeBallTemplate("Short1")};
    Zest::BallTemplateLibrary::SetLoader([this, shortSkin](const std::string& folder) {
        if (folder == "Balls/0") return skin;
        return folder == "Balls/1" ? shortSkin : std::vector<Zest::BallController*>{};
    });
    WriteLevel(2, 0, R"({"EmptyBoxes":1,"Boxes":[[0,1,2],[2,1,0],[1,2,0]]})");
    const std::vector<std::vector<int>> file{{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {}};

    // Skin 1 has two of the three balls; skin 7 has no folder at all.
    const std::pair<int, std::vector<Zest::BallController*>> cases[] = {
        {1, {shortSkin[0], shortSkin[1], skin[2]}},
        {7, skin},
    };
    for (const auto& [collection, templates] : cases) {
        SCOPED_TRACE(collection);
        engine::LogCapture log;
        ChangeBalls(collection);
        ASSERT_EQ(level->BallTemplates().size(), templates.size());
        for (std::size_t i = 0; i < templates.size(); ++i)
            EXPECT_EQ(level->BallTemplates()[i].get(), templates[i]);
        EXPECT_EQ(BoardIds(), file);
        EXPECT_EQ(ShownIds(), file);
        EXPECT_TRUE(log.Lines(LogChannel::Error).empty());
        EXPECT_TRUE(log.Contains(LogChannel::Warning, "the others come from skin 0"));
        ExpectWinnable();
    }
}

}  // namespace
}  // namespace gametest
