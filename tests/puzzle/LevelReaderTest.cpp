/*
 * Feeds the level reader text that is broken, out of range or just at its limits, and checks which
 * exception refuses it. The first test writes raw JSON by hand, because it needs nesting and
 * numbers that an int-based helper cannot express. The second builds its texts with Level and
 * Boxes, which check nothing themselves and so can write invalid levels too. Valid and invalid
 * sizes stand side by side in one table, so a limit moved by one in either direction fails a case.
 */
#include "puzzle/LevelReader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/JsonUtils.h"

namespace {

// Level files from outside: nesting without end and numbers no int holds are refused, never walked
// into or cast.
TEST(LevelReaderTest, RefusesDeepNestingAndNumbersOutOfRange) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(Zest::LevelReader::Read(R"({"EmptyBoxes":1,"Boxes":)" + deep + "}"),
                 nlohmann::json::parse_error);
    EXPECT_THROW(Zest::LevelReader::Read(R"({"Boxes":[[0,1)" + std::string(100000, '{')),
                 nlohmann::json::parse_error);

    // Forty-eight digits fit no 64-bit integer, and 1e300 is valid JSON but far beyond an int. The
    // last two values lie just one past either end of a 32-bit int, where an inexact range check
    // would slip.
    const std::string digits48(48, '9');
    for (const std::string& number : {digits48, std::string("1e300"), std::string("-1e300"),
                                      std::string("2147483648"), std::string("-2147483649")}) {
        SCOPED_TRACE(number);
        // The same number is tried as the count of empty boxes and then as a ball id, so both
        // places must check the range.
        EXPECT_THROW(Zest::LevelReader::Read(R"({"EmptyBoxes":)" + number + R"(,"Boxes":[[0,1],[1,0]]})"),
                     Zest::JsonUtils::MemberError);
        EXPECT_THROW(Zest::LevelReader::Read(R"({"EmptyBoxes":1,"Boxes":[[0,)" + number + "],[1,0]]}"),
                     Zest::JsonUtils::MemberError);
    }
}

std::string Level(int emptyBoxes, const std::vector<std::vector<int>>& boxes) {
    nlohmann::json json{{"EmptyBoxes", emptyBoxes}, {"Boxes", boxes}};
    return json.dump();
}

// Every box is full of the same id, so only the count, the height or the id can decide whether the
// level is accepted.
std::vector<std::vector<int>> Boxes(int count, int capacity, int id = 0) {
    return std::vector<std::vector<int>>(std::size_t(count), std::vector<int>(std::size_t(capacity), id));
}

// What the board can show is a level; anything beyond is refused before a box is made.
TEST(LevelReaderTest, SizesAreLimitedToWhatTheBoardCanShow) {
    using Zest::LevelReader;
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // Listed and empty boxes share one limit: 12 + 2 = 14 passes, 13 + 2 = 15 does not. With
    // 2147483647 empty boxes and 2 listed, a sum held in an int would overflow and could pass as a
    // small number. Ids count from 0, so BallIdCount itself is already one too high.
    const Case cases[] = {
        {"14 listed boxes", Level(0, Boxes(14, 3)), true},
        {"12 listed and 2 empty", Level(2, Boxes(12, 3)), true},
        {"1 listed and 13 empty", Level(13, Boxes(1, 3)), true},
        {"the tallest box", Level(1, Boxes(2, LevelReader::MaxCapacity)), true},
        {"the highest id", Level(1, Boxes(2, 3, LevelReader::BallIdCount - 1)), true},
        {"15 listed boxes", Level(0, Boxes(15, 3)), false},
        {"13 listed and 2 empty", Level(2, Boxes(13, 3)), false},
        {"2 listed and 13 empty", Level(13, Boxes(2, 3)), false},
        {"two billion empty boxes", Level(2000000000, Boxes(2, 3)), false},
        {"the most empty boxes an int holds", Level(2147483647, Boxes(2, 3)), false},
        {"negative empty boxes", Level(-1, Boxes(2, 3)), false},
        {"a box too tall", Level(1, Boxes(2, LevelReader::MaxCapacity + 1)), false},
        {"a box of nothing", Level(1, {{0, 0}, {}}), false},
        {"an id no skin has", Level(1, {{0, LevelReader::BallIdCount}, {0, 0}}), false},
        {"a negative id", Level(1, {{0, -1}, {0, 0}}), false},
        {"no box at all", Level(0, {}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.valid)
            EXPECT_NO_THROW(LevelReader::Read(c.text));
        else
            EXPECT_THROW(LevelReader::Read(c.text), std::invalid_argument);
    }
}

}  // namespace
