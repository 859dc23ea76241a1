#include "daily/DailyStreak.h"

#include <algorithm>
#include <limits>

#include "engine/storage/SettingsStore.h"
#include "progress/PlayerProgress.h"
#include "rules/GameRules.h"

namespace Zest {

using engine::SettingsStore;

std::int64_t DailyStreak::LastWon() {
    // Anything below -1 is as good as never.
    return std::max(SettingsStore::GetInt(LastWonKey, -1), -1);
}

int DailyStreak::Streak() {
    return std::max(SettingsStore::GetInt(StreakKey, 0), 0);
}

int DailyStreak::BestStreak() {
    return std::max(SettingsStore::GetInt(BestStreakKey, 0), 0);
}

bool DailyStreak::Won(std::int64_t day) {
    const std::int64_t last = LastWon();
    return last >= 0 && last >= day;
}

int DailyStreak::CurrentStreak(std::int64_t today) {
    const std::int64_t last = LastWon();
    return last >= 0 && last >= today - 1 ? Streak() : 0;
}

std::int64_t DailyStreak::NextDay(std::int64_t today) {
    return std::max(today, LastWon() + 1);
}

std::optional<DailyStreak::Win> DailyStreak::RecordWin(std::int64_t day) {
    // Days before 1970 or past what an int holds are not stored days.
    if (day < 0 || day > std::numeric_limits<int>::max() || Won(day)) return std::nullopt;
    Win win;
    win.day = day;
    const int streak = Streak();
    win.streak = LastWon() == day - 1 && streak < std::numeric_limits<int>::max() ? streak + 1 : 1;
    win.best = std::max(BestStreak(), win.streak);
    win.coins = GameRules::DailyCoins(win.streak);
    // A run killed a moment later keeps the whole win, or none of it.
    const PlayerProgress::Batch together;
    SettingsStore::SetInt(LastWonKey, int(day));
    SettingsStore::SetInt(StreakKey, win.streak);
    SettingsStore::SetInt(BestStreakKey, win.best);
    GameRules::PayDaily(win.coins, false);
    return win;
}

}  // namespace Zest
