// The program's --daily and --date: a headless run plays the day's board first, as the autoplay's first
// board, and the date given sets the engine's clock for the run (the same board and the same day stored on
// any machine); a second run of that day finds it won.
#include <gtest/gtest.h>

#include <string>

#include "daily/DailyBoard.h"
#include "daily/DailyDate.h"
#include "daily/DailyStreak.h"
#include "engine/core/Log.h"
#include "tests/app/AppRun.h"

namespace {

using Zest::DailyStreak;

TEST(DailyRun, TheAutoplayPlaysTheDailyBoardOfTheDateGivenFirst) {
    engine::Log::SetEchoToStderr(false);
    apptest::AppRunFolder folder{"daily-run"};
    const std::int64_t day = *Zest::DailyDate::Parse("2027-01-10");
    testing::internal::CaptureStdout();
    ASSERT_EQ(folder.Run({"--headless", "--offline", "--autoplay", "2", "--daily", "--date", "2027-01-10"}),
              0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("autoplay: daily board of 2027-01-10 won in "), std::string::npos) << out;
    EXPECT_NE(out.find("streak 1, 25 coins"), std::string::npos) << out;
    // Then the first level, with its own coins on top.
    EXPECT_NE(out.find("autoplay: level 1 won in 3 moves"), std::string::npos) << out;
    EXPECT_EQ(folder.SavedInt(DailyStreak::LastWonKey, -100), day);
    EXPECT_EQ(folder.SavedInt(DailyStreak::StreakKey, -100), 1);
    EXPECT_EQ(folder.SavedInt("GAME_LEVEL", -100), 1);
    EXPECT_EQ(folder.SavedInt("GAME_GEM", -100), 45);

    // The same day again: nothing more to win, the levels go on.
    testing::internal::CaptureStdout();
    ASSERT_EQ(folder.Run({"--headless", "--offline", "--autoplay", "2", "--daily", "--date", "2027-01-10"}),
              0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("autoplay: the daily board of 2027-01-10 is won already"), std::string::npos) << out;
    EXPECT_EQ(folder.SavedInt("GAME_GEM", -100), 65);

    // The next day carries the streak on.
    testing::internal::CaptureStdout();
    ASSERT_EQ(folder.Run({"--headless", "--offline", "--autoplay", "1", "--daily", "--date", "2027-01-11"}),
              0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("streak 2, 115 coins"), std::string::npos) << out;
}

TEST(DailyRun, ADateThatIsNoDateIsAUsageError) {
    engine::Log::SetEchoToStderr(false);
    for (const char* date : {"2027-02-30", "04/01/2027", "1969-12-31", ""}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(apptest::RunApp({"--headless", "--date", date}), 2) << date;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("--date"), std::string::npos) << err;
    }
}

}  // namespace
