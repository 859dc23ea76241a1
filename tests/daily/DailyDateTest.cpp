// The calendar of the daily challenge: days from 1970-01-01 UTC, their dates and weekdays, the text of
// --date, and the day of the engine's clock when a run sets it.
#include "daily/DailyDate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/UtcClock.h"

namespace {

using Zest::DailyDate;

TEST(DailyDate, KnownDaysHaveTheirDatesAndWeekdays) {
    struct Case {
        std::int64_t day;
        const char* text;
        int number;
        int weekday;
        const char* caption;
    };
    const Case cases[] = {
        {0, "1970-01-01", 19700101, 3, "Thu 1 Jan"},      {59, "1970-03-01", 19700301, 6, "Sun 1 Mar"},
        {11016, "2000-02-29", 20000229, 1, "Tue 29 Feb"}, {17896, "2018-12-31", 20181231, 0, "Mon 31 Dec"},
        {20822, "2027-01-04", 20270104, 0, "Mon 4 Jan"},  {20828, "2027-01-10", 20270110, 6, "Sun 10 Jan"},
        {-1, "1969-12-31", 19691231, 2, "Wed 31 Dec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DailyDate::Text(c.day), c.text);
        EXPECT_EQ(DailyDate::Number(c.day), c.number);
        EXPECT_EQ(DailyDate::Weekday(c.day), c.weekday);
        EXPECT_EQ(DailyDate::Caption(c.day), c.caption);
        if (c.day >= 0) {
            EXPECT_EQ(DailyDate::Parse(c.text), c.day);
        }
    }
}

TEST(DailyDate, EveryDayReadsBackFromItsText) {
    // Four centuries and a bit, through the 2100 that is not a leap year and the 2000 that is.
    for (std::int64_t day = 0; day < 160'000; day += 13) {
        const std::string text = DailyDate::Text(day);
        ASSERT_EQ(DailyDate::Parse(text), day) << text;
        ASSERT_EQ(DailyDate::Weekday(day + 7), DailyDate::Weekday(day));
    }
}

TEST(DailyDate, TextsThatAreNoDateAreRefused) {
    for (const char* text :
         {"", "2027-1-4", "2027-01-4", "2027/01/04", "2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10",
          "2027-01-00", "2027-04-31", "1969-12-31", "20270104", "2027-01-04 ", "+027-01-04", "abcd-ef-gh"})
        EXPECT_FALSE(DailyDate::Parse(text).has_value()) << '"' << text << '"';
    EXPECT_EQ(DailyDate::Parse("2024-02-29"), 19782);
}

TEST(DailyDate, TimesFallOnTheirDayAtMidnightUtc) {
    EXPECT_EQ(DailyDate::DayOf(0), 0);
    EXPECT_EQ(DailyDate::DayOf(86399), 0);
    EXPECT_EQ(DailyDate::DayOf(86400), 1);
    EXPECT_EQ(DailyDate::DayOf(-1), -1);
    {
        engine::Engine run;
        engine::UtcClock::Set(20822 * DailyDate::SecondsPerDay + 86399);
        EXPECT_EQ(DailyDate::Today(), 20822);
        run.PassTime(1.0);
        EXPECT_EQ(DailyDate::Today(), 20823);
    }
    // The time set went with its run: the system's clock again, past 2026 on any machine that runs this.
    EXPECT_GT(DailyDate::Today(), 20454);
}

}  // namespace
