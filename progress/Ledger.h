#pragma once
// The record of every change of the coin and key balances, kept in the settings file in a table of its
// own ("ledger") and written in the same transaction as the balance it changes: the recent entries (time,
// reason, amount, balance after) and, per balance, one "carried" row holding the sum of every entry older
// than those (and the balance found when the record began). So the stored balance always equals the sum
// of its rows, and a payment made twice shows as two rows.
#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

class Ledger {
public:
    static constexpr const char* TABLE = "ledger";
    // Entries kept one by one; older ones are folded into the carried rows.
    static constexpr int RECENT = 1000;
    static constexpr const char* CARRIED = "carried";

    enum class Balance { Coins, Keys };
    // One short fixed word per kind of payment.
    enum class Reason {
        Level,        // "level": the coins of a finished level (a win or a skip)
        WinVideo,     // "winvideo": the win screen's rewarded video
        Chest,        // "chest": coins found in a chest
        ShopVideo,    // "shopvideo": the shop's rewarded video
        Draw,         // "draw": the price of the shop's random draw
        Key,          // "key": a chest key found after a win
        ChestOpened,  // "chestopen": the keys spent when the chest bonus opens
        Adjust,       // "adjust": a balance set by hand (developer tools, tests)
        Daily,        // "daily": the coins of a won daily challenge
        DailyVideo,   // "dailyvideo": the daily win screen's rewarded video
    };

    static const char* Word(Reason reason);
    static const char* Name(Balance balance);

    struct Entry {
        std::int64_t seq = 0;
        // Milliseconds since 1970 (UTC).
        std::int64_t time = 0;
        std::string reason;
        int amount = 0;
        int balanceAfter = 0;
    };

    // Makes sure the table exists in the open file (and in every file opened later); begun on a file
    // that has none, it carries the balances stored there. Called before any change is recorded.
    static void Open();
    // Records one change, to be written with the balance's set: the caller holds a settings batch.
    static void Post(Balance balance, Reason reason, int amount, int balanceAfter);
    // The sum of the rows of a balance as stored: equal to the stored balance unless something changed
    // one of them behind the ledger's back.
    static std::int64_t Total(Balance balance);
    // The entries kept one by one, oldest first (the carried row first, with its reason "carried").
    static std::vector<Entry> Entries(Balance balance);
};

}  // namespace Zest
