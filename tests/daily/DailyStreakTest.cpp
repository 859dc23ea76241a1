// The streak and its keys: a win the day after the last one adds a day, a later one starts again at 1,
// a day won pays nothing more, and a clock moved back (a stored day after today) neither pays twice nor
// breaks the streak. The coins of a win reach the ledger with it, in one write.
#include "daily/DailyStreak.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "progress/Ledger.h"
#include "progress/PlayerProgress.h"
#include "support/TempDataFolder.h"

namespace {

using engine::SettingsStore;
using Zest::DailyStreak;
using Zest::Ledger;
using Zest::PlayerProgress;

constexpr std::int64_t Today = 20822;

class DailyStreakTest : public ::testing::Test {
protected:
    DailyStreakTest() {
        engine::Log::SetEchoToStderr(false);
        SettingsStore::Open((folder / "settings.db").string());
        PlayerProgress::LedgerMatches();
    }
    ~DailyStreakTest() override { SettingsStore::Close(); }

    static void Store(std::optional<std::int64_t> lastWon, int streak, int best) {
        if (lastWon) SettingsStore::SetInt(DailyStreak::LastWonKey, int(*lastWon));
        SettingsStore::SetInt(DailyStreak::StreakKey, streak);
        SettingsStore::SetInt(DailyStreak::BestStreakKey, best);
    }
    static std::vector<std::string> PaidCoins() {
        std::vector<std::string> paid;
        for (const auto& e : Ledger::Entries(Ledger::Balance::Coins))
            if (e.reason != Ledger::CARRIED) paid.push_back(e.reason + " " + std::to_string(e.amount));
        return paid;
    }

    testsupport::TempDataFolder folder{"daily-streak"};
};

TEST_F(DailyStreakTest, AWinOfTodayFollowsTheStreakRules) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> lastWon;  // none: never stored
        int streak, best;
        int currentBefore;  // the streak the start screen shows before the win
        bool pays;
        int streakAfter, bestAfter, coins;
    };
    const Case cases[] = {
        {"first win ever", std::nullopt, 0, 0, 0, true, 1, 1, 25},
        {"won yesterday", Today - 1, 3, 5, 3, true, 4, 5, 100},
        {"a new best", Today - 1, 5, 5, 5, true, 6, 6, 150},
        {"a week and more pays at most 175", Today - 1, 9, 9, 9, true, 10, 10, 175},
        {"a missed day starts again", Today - 2, 5, 7, 0, true, 1, 7, 25},
        {"the clock moved forward", Today - 40, 12, 12, 0, true, 1, 12, 25},
        {"won today already", Today, 2, 4, 2, false, 2, 4, 0},
        {"the clock moved back", Today + 3, 6, 6, 6, false, 6, 6, 0},
        {"a stored day below -1 is never", -7, 4, 4, 0, true, 1, 4, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::DeleteKey(DailyStreak::LastWonKey);
        Store(c.lastWon, c.streak, c.best);
        const int gem = PlayerProgress::Gem();
        const std::size_t rows = PaidCoins().size();
        EXPECT_EQ(DailyStreak::CurrentStreak(Today), c.currentBefore);
        EXPECT_EQ(DailyStreak::Won(Today), !c.pays);
        const std::optional<DailyStreak::Win> win = DailyStreak::RecordWin(Today);
        ASSERT_EQ(win.has_value(), c.pays);
        EXPECT_EQ(DailyStreak::Streak(), c.streakAfter);
        EXPECT_EQ(DailyStreak::BestStreak(), c.bestAfter);
        EXPECT_EQ(PlayerProgress::Gem(), gem + c.coins);
        if (!c.pays) {
            EXPECT_EQ(PaidCoins().size(), rows);
            EXPECT_EQ(DailyStreak::LastWon(), *c.lastWon);
            continue;
        }
        EXPECT_EQ(win->streak, c.streakAfter);
        EXPECT_EQ(win->best, c.bestAfter);
        EXPECT_EQ(win->coins, c.coins);
        EXPECT_EQ(DailyStreak::LastWon(), Today);
        EXPECT_EQ(PaidCoins().back(), "daily " + std::to_string(c.coins));
        EXPECT_TRUE(DailyStreak::Won(Today));
        EXPECT_EQ(DailyStreak::CurrentStreak(Today + 1), c.streakAfter);
        EXPECT_EQ(DailyStreak::CurrentStreak(Today + 2), 0);
    }
    EXPECT_EQ(Ledger::Total(Ledger::Balance::Coins), PlayerProgress::Gem());
}

// One player's days, the clock moved back and forward on the way: each day is paid once at most.
TEST_F(DailyStreakTest, DaysPlayedInTurnPayEachDayOnce) {
    struct Step {
        std::int64_t day;
        int streak;  // 0: nothing paid
    };
    const Step steps[] = {
        {Today, 1},     {Today, 0},     {Today + 1, 2}, {Today, 0},     {Today - 5, 0},
        {Today + 2, 3}, {Today + 4, 1}, {Today + 3, 0}, {Today + 5, 2}, {Today + 5, 0},
    };
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.day - Today);
        const std::optional<DailyStreak::Win> win = DailyStreak::RecordWin(s.day);
        ASSERT_EQ(win.has_value(), s.streak > 0);
        if (win) {
            EXPECT_EQ(win->streak, s.streak);
            expected.push_back("daily " + std::to_string(25 * s.streak));
        }
    }
    EXPECT_EQ(PaidCoins(), expected);
    EXPECT_EQ(DailyStreak::BestStreak(), 3);
    EXPECT_EQ(DailyStreak::LastWon(), Today + 5);
}

TEST_F(DailyStreakTest, NextBoardIsTheDayAfterTheLastWon) {
    EXPECT_EQ(DailyStreak::NextDay(Today), Today);
    DailyStreak::RecordWin(Today);
    EXPECT_EQ(DailyStreak::NextDay(Today), Today + 1);
    // Read on a clock moved back: still the day after the one stored.
    EXPECT_EQ(DailyStreak::NextDay(Today - 2), Today + 1);
}

}  // namespace
