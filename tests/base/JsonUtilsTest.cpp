/*
 * Checks JSON reading and writing through JsonUtils, with small record types whose to_json and
 * from_json pass each member through WriteMember and ReadMember. The nlohmann library finds those
 * functions by argument-dependent lookup, so they must stay in the namespace of their types.
 * Writing is checked for compact text without null members. Reading is checked for defaults, for
 * errors that carry the path of the member, for the nesting limit and for integers that do not
 * fit.
 */
#include "base/JsonUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using Zest::JsonUtils;

namespace {

// The default of `count` is 1, not 0, so a reader that cleared the member instead of leaving it
// alone would be noticed.
struct Inner {
    int count = 1;
    std::optional<std::string> note;
};

// `bonus` is optional so that an absent value can be told from a stored 0.
struct Record {
    std::string name = "default";
    std::optional<int> bonus;
    std::vector<int> items;
    Inner inner;
};

void to_json(nlohmann::json& j, const Inner& v) {
    // WriteMember adds no key for an optional without a value, so `note` may be missing from the
    // output.
    JsonUtils::WriteMember(j, "count", v.count);
    JsonUtils::WriteMember(j, "note", v.note);
}
void from_json(const nlohmann::json& j, Inner& v) {
    // ReadMember leaves its target untouched when the key is absent or null, which is what makes
    // the member initializers act as defaults.
    JsonUtils::ReadMember(j, "count", v.count);
    JsonUtils::ReadMember(j, "note", v.note);
}
// The order of these calls does not show in the text: nlohmann::json keeps its keys sorted, so
// "bonus" comes out before "name".
void to_json(nlohmann::json& j, const Record& v) {
    JsonUtils::WriteMember(j, "name", v.name);
    JsonUtils::WriteMember(j, "bonus", v.bonus);
    JsonUtils::WriteMember(j, "items", v.items);
    JsonUtils::WriteMember(j, "inner", v.inner);
}
void from_json(const nlohmann::json& j, Record& v) {
    JsonUtils::ReadMember(j, "name", v.name);
    JsonUtils::ReadMember(j, "bonus", v.bonus);
    JsonUtils::ReadMember(j, "items", v.items);
    // Reads through the from_json of Inner. An error raised in there gains the prefix "inner." on
    // its way out.
    JsonUtils::ReadMember(j, "inner", v.inner);
}

// A record whose writer emits nulls itself.
struct Legacy {};
void to_json(nlohmann::json& j, const Legacy&) {
    // A braced list becomes an object when each element is a pair that starts with a string, and
    // an array otherwise, so "b" is an object and "list" an array.
    j = {{"a", nullptr}, {"b", {{"c", nullptr}, {"d", 1}}}, {"list", {1, nullptr, 2}}};
}

TEST(JsonUtilsTest, IntegerListsRoundTrip) {
    EXPECT_EQ(JsonUtils::SerializeObject(std::vector<int>{}), "[]");
    EXPECT_TRUE(JsonUtils::DeserializeObject<std::vector<int>>("[]").empty());
    EXPECT_EQ(JsonUtils::SerializeObject(std::vector<int>{0, 5, 9}), "[0,5,9]");
    EXPECT_EQ(JsonUtils::DeserializeObject<std::vector<int>>(" [0, 5,\n 9] "), (std::vector<int>{0, 5, 9}));
    EXPECT_EQ(JsonUtils::DeserializeObject<std::vector<std::vector<int>>>("[[1,2],[],[3]]"),
              (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
}

TEST(JsonUtilsTest, RecordsAreCompactAndLeaveOutEmptyOptionals) {
    Record record;
    record.items = {3, 2};
    EXPECT_EQ(JsonUtils::SerializeObject(record), R"({"inner":{"count":1},"items":[3,2],"name":"default"})");
    // A stored 0 is a value and must be written; only an optional that holds nothing is left out.
    record.bonus = 0;
    record.inner.note = "";
    EXPECT_EQ(JsonUtils::SerializeObject(record),
              R"({"bonus":0,"inner":{"count":1,"note":""},"items":[3,2],"name":"default"})");

    Record back = JsonUtils::DeserializeObject<Record>(JsonUtils::SerializeObject(record));
    EXPECT_EQ(back.bonus, std::optional<int>(0));
    EXPECT_EQ(back.inner.note, std::optional<std::string>(""));
    EXPECT_EQ(back.items, record.items);
}

TEST(JsonUtilsTest, NullMembersAreLeftOutWhenWriting) {
    // Nulls go from objects, nested ones included, but stay in arrays, where dropping one would
    // move the 2 from index 2 to index 1.
    EXPECT_EQ(JsonUtils::SerializeObject(Legacy{}), R"({"b":{"d":1},"list":[1,null,2]})");
}

// A null counts as absent, and a key the record does not know, such as "extra", is ignored.
TEST(JsonUtilsTest, NullAndAbsentMembersKeepTheirDefaults) {
    Record r = JsonUtils::DeserializeObject<Record>(
        R"({"name":null,"bonus":null,"inner":{"count":null},"extra":5})");
    EXPECT_EQ(r.name, "default");
    EXPECT_FALSE(r.bonus.has_value());
    EXPECT_EQ(r.inner.count, 1);
    r = JsonUtils::DeserializeObject<Record>("{}");
    EXPECT_EQ(r.name, "default");
    EXPECT_TRUE(r.items.empty());
}

TEST(JsonUtilsTest, TextThatIsNotJsonRaises) {
    // Text after a complete value is an error as well, as in "[1] trailing".
    for (const char* text : {"", "[1,2", "{\"name\":}", "[1] trailing", "nope"}) {
        EXPECT_THROW(JsonUtils::DeserializeObject<std::vector<int>>(text), nlohmann::json::parse_error)
            << text;
    }
    // This is well-formed JSON of the wrong kind, so it raises a type_error and not a parse_error.
    EXPECT_THROW(JsonUtils::DeserializeObject<std::vector<int>>("{}"), nlohmann::json::type_error);
}

TEST(JsonUtilsTest, WrongMemberTypesNameTheMemberButNotTheValue) {
    try {
        JsonUtils::DeserializeObject<Record>(R"({"inner":{"note":12345}})");
        FAIL() << "no error";
    } catch (const JsonUtils::MemberError& e) {
        std::string what = e.what();
        // rfind with position 0 tests for a prefix. The path runs from the outer member to the
        // inner one, joined by dots.
        EXPECT_EQ(what.rfind("inner.note: ", 0), 0u) << what;
        EXPECT_EQ(what.find("12345"), std::string::npos) << what;
    }
}

// `depth` arrays one inside the other, with a number at the bottom.
std::string NestedArrays(int depth) {
    // A depth of 2 gives [[1]].
    return std::string(std::size_t(depth), '[') + "1" + std::string(std::size_t(depth), ']');
}

// Each level adds the five characters {"a": to the front, a width the byte positions below rely
// on. A depth of 2 gives {"a":{"a":1}}.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    return text + "1" + std::string(std::size_t(depth), '}');
}

// The error position is the one-based byte of the first bracket that is too deep. With a limit of
// 64 that is byte 65 for arrays and 64 * 5 + 1 = 321 for objects. In the mixed case {"x": takes 5
// bytes and one level, so the 64th square bracket, at byte 69, is the one too many.
TEST(JsonUtilsTest, NestingDeeperThanTheLimitIsAParseErrorAtItsBracket) {
    const int limit = JsonUtils::MaxDepth;
    EXPECT_NO_THROW(JsonUtils::Parse(NestedArrays(limit)));
    EXPECT_NO_THROW(JsonUtils::Parse(NestedObjects(limit)));
    struct Case {
        std::string text;
        std::size_t byte;
    };
    const std::vector<Case> cases{
        {NestedArrays(limit + 1), std::size_t(limit + 1)},
        {NestedArrays(100000), std::size_t(limit + 1)},
        {NestedObjects(100000), std::size_t(limit) * 5 + 1},
        // Mixed, and unclosed: the depth is found before the missing ends.
        {R"({"x":)" + std::string(100000, '['), 5 + std::size_t(limit)},
    };
    // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test. Messages
    // show 20 characters because some texts hold 100000 brackets or more.
    for (const auto& c : cases) {
        try {
            JsonUtils::Parse(c.text);
            ADD_FAILURE() << "no error for " << c.text.substr(0, 20);
        } catch (const nlohmann::json::parse_error& e) {
            EXPECT_EQ(e.byte, c.byte) << c.text.substr(0, 20);
            // The 64 is spelled out here while the depths come from MaxDepth, so a change of the
            // limit touches this text too.
            EXPECT_NE(std::string(e.what()).find("nested deeper than 64 levels"), std::string::npos)
                << e.what();
        }
    }
    // Every reader goes through the same check.
    EXPECT_THROW(JsonUtils::DeserializeObject<std::vector<int>>(NestedArrays(100000)),
                 nlohmann::json::parse_error);
    EXPECT_THROW(JsonUtils::DeserializeObject<Record>(NestedObjects(100000)), nlohmann::json::parse_error);
}

TEST(JsonUtilsTest, BracketsInsideTextDoNotCountAsNesting) {
    const std::string brackets(1000, '[');
    // The second item holds an escaped quote, which must not end the string, or the braces after
    // it would count. The third is an escaped backslash, after which the quote does end it.
    const auto items = JsonUtils::DeserializeObject<std::vector<std::string>>("[\"" + brackets +
                                                                              "\", \"\\\"{{{\", \"\\\\\"]");
    EXPECT_EQ(items, (std::vector<std::string>{brackets, "\"{{{", "\\"}));
}

// Covers the first integers past each end of a 32-bit int, a whole number written as a double, and
// values far outside. A plain cast would turn 18446744073709551615, which is 2^64 - 1, into -1
// without any error.
TEST(JsonUtilsTest, NumbersAnIntegerCannotHoldAreRefused) {
    const std::string digits48(48, '9');
    for (const std::string& number :
         {digits48, "-" + digits48, std::string("1e300"), std::string("-1e300"), std::string("2147483648"),
          std::string("-2147483649"), std::string("2147483648.0"), std::string("18446744073709551615")}) {
        EXPECT_THROW(JsonUtils::DeserializeObject<std::vector<int>>("[1," + number + "]"),
                     JsonUtils::MemberError)
            << number;
        EXPECT_THROW(JsonUtils::DeserializeObject<std::vector<std::vector<int>>>("[[" + number + "]]"),
                     JsonUtils::MemberError)
            << number;
        try {
            JsonUtils::DeserializeObject<Record>(R"({"inner":{"count":)" + number + "}}");
            ADD_FAILURE() << "no error for " << number;
        } catch (const JsonUtils::MemberError& e) {
            EXPECT_EQ(std::string(e.what()), "inner.count: number out of range");
        }
        try {
            JsonUtils::DeserializeObject<Record>(R"({"bonus":)" + number + "}");
            ADD_FAILURE() << "no error for " << number;
        } catch (const JsonUtils::MemberError& e) {
            EXPECT_EQ(std::string(e.what()), "bonus: number out of range");
        }
    }
    // The ends themselves are numbers like any other.
    EXPECT_EQ(
        JsonUtils::DeserializeObject<std::vector<int>>("[2147483647,-2147483648,2147483647.0,-2147483648.0]"),
        (std::vector<int>{2147483647, -2147483648, 2147483647, -2147483648}));
    // The same 2147483648 that an int refuses is accepted here, so the limits follow the target
    // type. The minimum comes from numeric_limits because its digits without the sign do not fit a
    // signed 64-bit literal.
    EXPECT_EQ(JsonUtils::DeserializeObject<std::vector<std::int64_t>>("[2147483648,-9223372036854775808]"),
              (std::vector<std::int64_t>{2147483648LL, std::numeric_limits<std::int64_t>::min()}));
    // One past the largest signed value. It still fits an unsigned 64-bit number, so parsing
    // succeeds and the conversion has to refuse it.
    EXPECT_THROW(JsonUtils::DeserializeObject<std::vector<std::int64_t>>("[9223372036854775808]"),
                 JsonUtils::MemberError);
    EXPECT_EQ(JsonUtils::DeserializeObject<std::vector<double>>("[1e300]"), (std::vector<double>{1e300}));
}

}  // namespace
