// The level source: the board of a level from the files of the difficulty passed in, the fallback when a
// file is missing or damaged, and the built-in board.
#include "puzzle/LevelSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "support/TempDataFolder.h"

namespace {

using engine::LogChannel;
using Zest::Data;
using Zest::LevelSource;

TEST(LevelSourceFallback, TheFallbackIdsComeStraightFromTheFolderList) {
    std::vector<int> forty, twoHundred;
    for (int id = 0; id < 40; ++id) forty.push_back(id);
    for (int id = 0; id < 200; ++id) twoHundred.push_back(id);
    std::vector<int> fromTheTop;  // 2147483647 leaves 7 over by 30
    for (int id = 187; id > 0; id -= 30) fromTheTop.push_back(id);
    fromTheTop.push_back(0);
    struct Case {
        int levelId;
        const std::vector<int>& existing;
        std::vector<int> tried;
    };
    const Case cases[] = {
        {45, forty, {15, 0}},
        {100, forty, {10, 0}},
        {37, forty, {7, 0}},
        {25, {0, 1, 2}, {0}},
        {30, forty, {0}},
        {0, forty, {}},
        {-3, forty, {0}},
        {INT_MIN, forty, {0}},
        {INT_MAX, twoHundred, fromTheTop},
        {65, {0, 5, 35, 50}, {35, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        EXPECT_EQ(LevelSource::FallbackIds(c.levelId, c.existing), c.tried);
    }
}

struct File {
    std::int64_t difficulty;
    int id;
    std::string text;
};

// Level files in a resources folder of the test's own.
class LevelSourceTest : public ::testing::Test {
protected:
    LevelSourceTest() : previousRoot(engine::Resources::Root()) {
        engine::Log::SetEchoToStderr(false);
        engine::Resources::SetRoot(folder.string());
    }
    ~LevelSourceTest() override { engine::Resources::SetRoot(previousRoot); }

    void Write(const File& file) {
        const auto dir = folder / ("Levels/Difficulty_" + std::to_string(file.difficulty));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / (std::to_string(file.id) + ".json"), std::ios::binary) << file.text;
    }
    static std::vector<std::string> LoadLines(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const std::string& line : log.Lines(LogChannel::Info))
            if (auto at = line.find("LOAD LEVEL:"); at != std::string::npos) out.push_back(line.substr(at));
        return out;
    }

    testsupport::TempDataFolder folder{"levels"};
    std::string previousRoot;
};

// Level n holds the ids n % 3 and (n + 1) % 3 (a board of its own), in one tube with one empty beside.
std::string LevelText(int n) {
    const std::string a = std::to_string(n % 3), b = std::to_string((n + 1) % 3);
    return "{\"EmptyBoxes\":1,\"Boxes\":[[" + a + "," + b + "],[" + b + "," + a + "]]}";
}
std::vector<std::vector<int>> Boxes(int n) {
    return {{n % 3, (n + 1) % 3}, {(n + 1) % 3, n % 3}};
}

TEST_F(LevelSourceTest, LoadsTheDifficultyPassedInAndFallsBackUntilThereIsABoard) {
    const Data builtIn = LevelSource::BuiltInLevel();
    struct Case {
        const char* what;
        std::vector<File> files;
        int levelId;
        std::int64_t difficulty;
        std::vector<std::vector<int>> boxes;
        std::vector<std::string> tried;
        const char* warning;
    } cases[] = {
        {"the file asked for", {{3, 0, LevelText(0)}, {3, 5, LevelText(5)}, {2, 5, LevelText(4)}}, 5, 3, Boxes(5),
         {"LOAD LEVEL:5 DIFFICULTY: 3"}, nullptr},
        {"the same level at another difficulty", {{3, 5, LevelText(5)}, {2, 5, LevelText(4)}}, 5, 2, Boxes(4),
         {"LOAD LEVEL:5 DIFFICULTY: 2"}, nullptr},
        {"a missing level: 30 below", {{3, 0, LevelText(0)}, {3, 15, LevelText(15)}}, 45, 3, Boxes(15),
         {"LOAD LEVEL:45 DIFFICULTY: 3", "LOAD LEVEL:15 DIFFICULTY: 3"}, nullptr},
        {"a damaged file is passed over", {{3, 0, LevelText(0)}, {3, 5, "{\"EmptyBoxes\":"}}, 5, 3, Boxes(0),
         {"LOAD LEVEL:5 DIFFICULTY: 3", "LOAD LEVEL:0 DIFFICULTY: 3"}, nullptr},
        {"a difficulty without levels plays the default one", {{2, 0, LevelText(0)}, {2, 1, LevelText(1)}}, 1, 7,
         Boxes(1), {"LOAD LEVEL:1 DIFFICULTY: 2"}, "No levels for difficulty 7; playing difficulty 2."},
        {"no level 0: the default difficulty's", {{3, 4, LevelText(4)}, {2, 0, LevelText(2)}}, 1, 3, Boxes(2),
         {"LOAD LEVEL:1 DIFFICULTY: 3", "LOAD LEVEL:0 DIFFICULTY: 3", "LOAD LEVEL:0 DIFFICULTY: 2"}, nullptr},
        {"no file anywhere: the built-in board", {}, 3, 2, builtIn.Boxes,
         {"LOAD LEVEL:3 DIFFICULTY: 2", "LOAD LEVEL:0 DIFFICULTY: 2"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder / "Levels");
        for (const File& file : c.files) Write(file);
        LevelSource source(2);
        engine::LogCapture log;
        const Data data = source.Load(c.levelId, c.difficulty);
        EXPECT_EQ(data.Boxes, c.boxes);
        EXPECT_EQ(LoadLines(log), c.tried);
        if (c.warning) {
            EXPECT_EQ(log.Count(c.warning), 1);
            // Once per value: the next load says it no more.
            source.Load(c.levelId, c.difficulty);
            EXPECT_EQ(log.Count(c.warning), 1);
        } else {
            EXPECT_TRUE(log.Lines(LogChannel::Warning).empty());
        }
    }
}

TEST_F(LevelSourceTest, PeekReadsOnlyTheFileAndSaysNothing) {
    Write({2, 0, LevelText(0)});
    Write({2, 1, "not a level"});
    engine::LogCapture log;
    ASSERT_TRUE(LevelSource::Peek(0, 2));
    EXPECT_EQ(LevelSource::Peek(0, 2)->Boxes, Boxes(0));
    EXPECT_FALSE(LevelSource::Peek(1, 2));
    EXPECT_FALSE(LevelSource::Peek(9, 2));
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
