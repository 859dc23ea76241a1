#include "puzzle/LevelReader.h"

#include <gtest/gtest.h>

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

    const std::string digits48(48, '9');
    for (const std::string& number : {digits48, std::string("1e300"), std::string("-1e300"),
                                      std::string("2147483648"), std::string("-2147483649")}) {
        SCOPED_TRACE(number);
        EXPECT_THROW(Zest::LevelReader::Read(R"({"EmptyBoxes":)" + number + R"(,"Boxes":[[0,1],[1,0]]})"),
                     Zest::JsonUtils::MemberError);
        EXPECT_THROW(Zest::LevelReader::Read(R"({"EmptyBoxes":1,"Boxes":[[0,)" + number + "],[1,0]]}"),
                     Zest::JsonUtils::MemberError);
    }
}

}  // namespace
