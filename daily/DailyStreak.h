#pragma once
// The daily challenge's saved keys and its streak: the last day won (days since 1970-01-01 UTC, -1 when
// never), the streak of days won in a row and the best streak. A win on the day after the last one won
// adds a day to the streak, a later one starts it again at 1, and a day already won pays nothing. The
// clock may be moved back: a stored day after today reads as today, so it never pays twice and never
// breaks a streak it cannot judge.
#include <cstdint>
#include <optional>

namespace Zest {

class DailyStreak {
public:
    static constexpr const char* LastWonKey = "DAILY_LAST_WON";
    static constexpr const char* StreakKey = "DAILY_STREAK";
    static constexpr const char* BestStreakKey = "DAILY_BEST_STREAK";

    static std::int64_t LastWon();
    static int Streak();
    static int BestStreak();

    // Whether the board of `day` counts as won (a later day stored counts too).
    static bool Won(std::int64_t day);
    // The streak as it stands on `today`: the stored one while it lives (today or yesterday won), else 0.
    static int CurrentStreak(std::int64_t today);
    // The first day whose board may still be won, from `today` on.
    static std::int64_t NextDay(std::int64_t today);

    struct Win {
        std::int64_t day = 0;
        int streak = 0;
        int best = 0;
        // Paid with the win.
        int coins = 0;
    };
    // The win of the board of `day`: the streak, the best streak, the day and the coins stored in one
    // write. None, with nothing stored or paid, when that day counts as won already.
    static std::optional<Win> RecordWin(std::int64_t day);
};

}  // namespace Zest
