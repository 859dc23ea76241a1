/*
 * Pins down the exact text made from values: ToText for one value, Format for numbered fields with
 * an optional number format, and the date and time texts. Plain floats and doubles get the fewest
 * digits that read back as the same value, while a format such as 0.00 rounds halves away from
 * zero on those written digits. Most tests compare a value with its literal text, so a change in
 * rounding, exponents or braces shows at the case it breaks.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <regex>
#include <stdexcept>
#include <string>

using engine::Format;
using engine::ToText;

namespace {

TEST(FormatTest, BoolIsCapitalised) {
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(false), "False");
    EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
}

// Size alone does not choose the exponent form: 16777216 is written in full, while the smaller
// 10000000 becomes 1E+07.
TEST(FormatTest, FloatIsShortestExactText) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {12.5f, "12.5"},
        {0.2f, "0.2"},
        {3.0f, "3"},
        {-1.75f, "-1.75"},
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {1234567.0f, "1234567"},
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    // Comparing texts lets the table tell -0 from 0 and hold NaN, which equals nothing when
    // compared as a value.
    for (const auto& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.text;
}

TEST(FormatTest, FloatTextReadsBackAsTheSameValue) {
    for (float v : {0.1f, 2.675f, 123.456f, 1e-3f, 7.0e6f, 9.87654e-5f, 3.14159265f}) {
        float back = std::strtof(ToText(v).c_str(), nullptr);
        EXPECT_EQ(back, v) << ToText(v);
    }
}

// The same sum is 0.3 as a float; a double needs seventeen digits to read back exactly.
TEST(FormatTest, DoubleUsesItsOwnPrecision) {
    EXPECT_EQ(ToText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(ToText(123456789012345.0), "123456789012345");
    EXPECT_EQ(ToText(1e15), "1E+15");
    EXPECT_EQ(Format("{0}", 2.5), "2.5");
}

// 0.5 and 2.5 give 1 and 3, where rounding halves to even would give 0 and 2. A value that rounds
// to zero loses its minus sign, so -0.4 gives 0.
TEST(FormatTest, WholeNumberFormatRoundsHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "1"},  {1.5, "2"},    {2.5, "3"},  {-2.5, "-3"}, {2.4, "2"},       {2.6, "3"},
        {9.5, "10"}, {99.5, "100"}, {-0.4, "0"}, {0.0, "0"},   {1234.0, "1234"}, {0.004, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format("{0:0}", c.value), c.text) << c.value;
        EXPECT_EQ(Format("{0:0}", static_cast<float>(c.value)), c.text) << c.value << "f";
    }
}

// The stored double nearest 2.675 lies slightly below it, so rounding the binary value would give
// 2.67. Rounding the text 2.675 gives 2.68, and 1.005f becomes 1.01 in the same way.
TEST(FormatTest, DecimalFormatsRoundOnTheWrittenDigits) {
    EXPECT_EQ(Format("{0:0.0}", 0.25), "0.3");
    EXPECT_EQ(Format("{0:0.00}", 2.675), "2.68");
    EXPECT_EQ(Format("{0:0.00}", 1.005f), "1.01");
    EXPECT_EQ(Format("{0:0.00}", 0.999), "1.00");
    EXPECT_EQ(Format("{0:0.00}", -0.001), "0.00");
    EXPECT_EQ(Format("{0:0.00}", 0.05), "0.05");
    EXPECT_EQ(Format("{0:0.0}", 0.05), "0.1");
    EXPECT_EQ(Format("{0:0.000}", 7), "7.000");
    EXPECT_EQ(Format("{0:0}", -12), "-12");
}

TEST(FormatTest, PositionalFieldsTakeEveryArgumentKind) {
    std::string name = "ZestAds";
    const char* none = nullptr;
    // The null text pointer in the last field adds nothing, so the result ends with 42.
    EXPECT_EQ(Format("{1} - {0}: {2}{3}{4}", name, "ZestKit", 'x', 42u, none), "ZestKit - ZestAds: x42");
    EXPECT_EQ(Format("{0}{0}{1}", std::string_view("ab"), -7LL), "abab-7");
    EXPECT_EQ(Format("{0} will wait: {1} seconds before callback", "InterstitialAd", 0.1f),
              "InterstitialAd will wait: 0.1 seconds before callback");
    EXPECT_EQ(Format("no fields"), "no fields");
    // Formats apply to numbers only.
    EXPECT_EQ(Format("{0:0}|{1:0}", "text", true), "text|True");
}

TEST(FormatTest, ArgumentsAreNotFormatTexts) {
    // An argument is copied in as it is; its braces are not scanned for fields.
    EXPECT_EQ(Format("{0}", "{1} }{"), "{1} }{");
}

TEST(FormatTest, DoubledBracesAreLiteral) {
    // Read from the left, two braces give one, then {0} gives 5, then each further pair gives one
    // brace.
    EXPECT_EQ(Format("{{{0}}} {{}}", 5), "{5} {}");
}

TEST(FormatTest, MalformedTextsRaise) {
    // There is one argument, so {1} is out of range; the other texts are unbalanced or use a form
    // that Format does not take, such as a width after a comma.
    for (const char* text :
         {"{", "}", "{0", "{x}", "{}", "{-1}", "{1}", "{0:#.##}", "{0:0.}", "{0,5}", "a } b"}) {
        EXPECT_THROW(Format(text, 1.5), std::invalid_argument) << text;
    }
}

TEST(FormatTest, DateTimeUsesTwelveHourClock) {
    // std::tm counts years from 1900 and months from zero, hence the two subtractions.
    auto at = [](int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        return engine::DateTimeText(t);
    };
    // Hour 0 is written as 12 AM and hour 12 as 12 PM. Month, day and hour have no leading zero;
    // minutes and seconds do.
    EXPECT_EQ(at(2024, 3, 7, 0, 5, 9), "3/7/2024 12:05:09 AM");
    EXPECT_EQ(at(2024, 3, 7, 9, 30, 0), "3/7/2024 9:30:00 AM");
    EXPECT_EQ(at(2024, 12, 31, 12, 0, 0), "12/31/2024 12:00:00 PM");
    EXPECT_EQ(at(2025, 1, 1, 23, 59, 59), "1/1/2025 11:59:59 PM");
}

TEST(FormatTest, LocalDateTimeHasTheLogLineShape) {
    // The clock moves on, so only the shape can be tested, and regex_match requires the whole text
    // to fit it.
    std::regex shape(R"(([1-9]|1[0-2])/([1-9]|[12]\d|3[01])/\d{4} ([1-9]|1[0-2]):[0-5]\d:[0-5]\d (AM|PM))");
    EXPECT_TRUE(std::regex_match(engine::LocalDateTimeText(), shape)) << engine::LocalDateTimeText();
}

}  // namespace
