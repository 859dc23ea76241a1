#include "puzzle/LevelGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "puzzle/LevelCurve.h"

namespace fs = std::filesystem;
using Zest::LevelCurve;
using Zest::LevelGenerator;

namespace {

std::string ShippedText(int difficulty, int id) {
    const char* resources = std::getenv("BALLSORT_RESOURCES");
    const fs::path path = fs::path(resources ? resources : BALLSORT_SOURCE_DIR "/resources") / "Levels" /
                          ("Difficulty_" + std::to_string(difficulty)) / (std::to_string(id) + ".json");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelGeneratorTest, RegeneratingGivesTheShippedFiles) {
    struct Case {
        int difficulty;
        int id;
    };
    const Case cases[] = {{0, 0}, {1, 57},  {2, 0}, {2, 10}, {2, 123},
                          {3, 8}, {3, 199}, {4, 5}, {4, 60}, {4, 160}};
    LevelGenerator generator;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.difficulty << " level " << c.id);
        EXPECT_EQ(LevelGenerator::LevelJson(generator.Generate(c.difficulty, c.id)),
                  ShippedText(c.difficulty, c.id));
    }
}

TEST(LevelGeneratorTest, LevelFileIsCompactWithTheGamesKeys) {
    LevelGenerator::Level level;
    level.emptyBoxes = 2;
    level.boxes = {{1, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(LevelGenerator::LevelJson(level), R"({"EmptyBoxes":2,"Boxes":[[1,1,0],[0,0,1]]})");
}

TEST(LevelGeneratorTest, CurveStaysInsideTheGamesLimitsAndOnlyClimbs) {
    for (int d = 0; d < LevelCurve::kDifficulties; ++d) {
        LevelCurve::Plan previous;
        for (int id = 0; id < LevelCurve::kLevels; ++id) {
            SCOPED_TRACE(testing::Message() << "set " << d << " level " << id);
            const LevelCurve::Plan plan = LevelCurve::At(d, id);
            EXPECT_GE(plan.colours, 2);
            EXPECT_LE(plan.colours, 12);
            EXPECT_GE(plan.capacity, 3);
            EXPECT_LE(plan.capacity, 5);
            EXPECT_GE(plan.emptyBoxes, 1);
            EXPECT_LE(plan.emptyBoxes, 2);
            EXPECT_LE(plan.colours + plan.emptyBoxes, 14);
            EXPECT_LE(plan.minMoves, plan.maxMoves);
            if (id > 0) {
                EXPECT_GE(plan.colours, previous.colours);
                EXPECT_GE(plan.capacity, previous.capacity);
                EXPECT_LE(plan.emptyBoxes, previous.emptyBoxes);
                EXPECT_GE(plan.minMoves + plan.maxMoves, previous.minMoves + previous.maxMoves);
            }
            if (d > 0) {
                const LevelCurve::Plan lower = LevelCurve::At(d - 1, id);
                EXPECT_GE(plan.minMoves + plan.maxMoves, lower.minMoves + lower.maxMoves);
            }
            previous = plan;
        }
    }
    // Level 0 of every set is the tutorial board.
    for (int d = 0; d < LevelCurve::kDifficulties; ++d) EXPECT_EQ(LevelCurve::At(d, 0).maxMoves, 3);
}

}  // namespace
