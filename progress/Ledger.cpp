#include "progress/Ledger.h"

#include <chrono>
#include <string>

#include "engine/storage/SettingsStore.h"

namespace Zest {

using engine::SettingsStore;

namespace {

// The carried rows sit below every entry (seq -1 for coins, -2 for keys); entries count up from 0 without
// gaps, so the entry that falls out when one is added is the one RECENT places back. The table folds it
// into its carried row itself, in the statement that adds the new one.
const std::string kRecent = std::to_string(Ledger::RECENT);
const std::string kSchema =
    "CREATE TABLE IF NOT EXISTS ledger (seq INTEGER PRIMARY KEY, time INTEGER NOT NULL, "
    "currency TEXT NOT NULL, reason TEXT NOT NULL, amount INTEGER NOT NULL, balance INTEGER NOT NULL);"
    "CREATE TRIGGER IF NOT EXISTS ledger_fold AFTER INSERT ON ledger WHEN NEW.seq >= " +
    kRecent +
    " BEGIN "
    "UPDATE ledger SET amount = ledger.amount + gone.amount, balance = gone.balance, time = gone.time "
    "FROM (SELECT currency, amount, balance, time FROM ledger WHERE seq = NEW.seq - " +
    kRecent +
    ") AS gone "
    "WHERE ledger.seq < 0 AND ledger.currency = gone.currency; "
    "DELETE FROM ledger WHERE seq = NEW.seq - " +
    kRecent +
    "; END;"
    "INSERT OR IGNORE INTO ledger SELECT -1, CAST(strftime('%s', 'now') AS INTEGER) * 1000, 'coins', "
    "'carried', b, b FROM (SELECT COALESCE((SELECT CAST(value AS INTEGER) FROM settings "
    "WHERE key = 'GAME_GEM'), 0) AS b);"
    "INSERT OR IGNORE INTO ledger SELECT -2, CAST(strftime('%s', 'now') AS INTEGER) * 1000, 'keys', "
    "'carried', b, b FROM (SELECT COALESCE((SELECT CAST(value AS INTEGER) FROM settings "
    "WHERE key = 'GAME_CHEST_KEYS'), 0) AS b);";

const std::string kInsert =
    "INSERT INTO ledger (time, currency, reason, amount, balance) VALUES (?1, ?2, ?3, ?4, ?5)";

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t AsInt(const SettingsStore::SqlValue& v) {
    if (auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (auto* d = std::get_if<double>(&v)) return std::int64_t(*d);
    return 0;
}

}  // namespace

const char* Ledger::Word(Reason reason) {
    switch (reason) {
        case Reason::Level:
            return "level";
        case Reason::WinVideo:
            return "winvideo";
        case Reason::Chest:
            return "chest";
        case Reason::ShopVideo:
            return "shopvideo";
        case Reason::Draw:
            return "draw";
        case Reason::Key:
            return "key";
        case Reason::ChestOpened:
            return "chestopen";
        case Reason::Adjust:
            return "adjust";
        case Reason::Daily:
            return "daily";
        case Reason::DailyVideo:
            return "dailyvideo";
    }
    return "adjust";
}

const char* Ledger::Name(Balance balance) {
    return balance == Balance::Coins ? "coins" : "keys";
}

void Ledger::Open() {
    // Once per run: the store keeps the schema and runs it on every file it opens for writing.
    static const bool added = (SettingsStore::AddTable(kSchema), true);
    (void)added;
}

void Ledger::Post(Balance balance, Reason reason, int amount, int balanceAfter) {
    Open();
    SettingsStore::Record(kInsert, {NowMs(), std::string(Name(balance)), std::string(Word(reason)),
                                    std::int64_t{amount}, std::int64_t{balanceAfter}});
}

std::int64_t Ledger::Total(Balance balance) {
    Open();
    const auto rows = SettingsStore::Query("SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE currency = ?1",
                                           {std::string(Name(balance))});
    return rows.empty() || rows[0].empty() ? 0 : AsInt(rows[0][0]);
}

std::vector<Ledger::Entry> Ledger::Entries(Balance balance) {
    Open();
    std::vector<Entry> entries;
    for (const auto& row : SettingsStore::Query(
             "SELECT seq, time, reason, amount, balance FROM ledger WHERE currency = ?1 ORDER BY seq",
             {std::string(Name(balance))})) {
        Entry e;
        e.seq = AsInt(row[0]);
        e.time = AsInt(row[1]);
        if (auto* text = std::get_if<std::string>(&row[2])) e.reason = *text;
        e.amount = int(AsInt(row[3]));
        e.balanceAfter = int(AsInt(row[4]));
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace Zest
