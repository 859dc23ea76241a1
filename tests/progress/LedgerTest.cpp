// The coin and key ledger in the settings file: every change is a row written with its balance, the
// recent rows are kept one by one and the older ones carried as a sum, so the balance equals its rows.
#include "progress/Ledger.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "progress/PlayerProgress.h"
#include "support/TempDataFolder.h"

using engine::SettingsStore;
using Zest::Ledger;
using Zest::PlayerProgress;

namespace {

class LedgerTest : public ::testing::Test {
protected:
    LedgerTest() {
        engine::Log::SetEchoToStderr(false);
        SettingsStore::Open(path());
    }
    ~LedgerTest() override { SettingsStore::Close(); }

    std::string path() const { return (folder / "settings.db").string(); }

    // Read by another connection, as a later run (or the crash loop) would find the file.
    std::string FromFile(const std::string& sql) const {
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_exec(
                db, sql.c_str(),
                [](void* to, int n, char** values, char**) {
                    for (int i = 0; i < n; ++i)
                        *static_cast<std::string*>(to) += std::string(values[i] ? values[i] : "NULL") + " ";
                    return 0;
                },
                &out, nullptr);
        }
        sqlite3_close(db);
        return out;
    }
    // "coins-balance coins-ledger keys-balance keys-ledger " as stored.
    std::string StoredTotals() const {
        return FromFile(
            "SELECT (SELECT COALESCE(MAX(value), 0) FROM settings WHERE key = 'GAME_GEM'), "
            "(SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE currency = 'coins'), "
            "(SELECT COALESCE(MAX(value), 0) FROM settings WHERE key = 'GAME_CHEST_KEYS'), "
            "(SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE currency = 'keys')");
    }

    testsupport::TempDataFolder folder{"ledger"};
};

TEST_F(LedgerTest, KeepsTheRecentEntriesAndCarriesTheOlderOnesAsTheirSum) {
    const int changes = Ledger::RECENT + 500;
    int expected = 0;
    for (int i = 0; i < changes; ++i) {
        const int amount = i % 7 == 0 ? -3 : i % 50 + 1;
        PlayerProgress::ChangeBalance(Ledger::Balance::Coins, amount, Ledger::Reason::Chest);
        expected += amount;
        if (i % 100 == 0) PlayerProgress::ChangeBalance(Ledger::Balance::Keys, 1, Ledger::Reason::Key);
    }
    EXPECT_EQ(PlayerProgress::Gem(), expected);
    EXPECT_EQ(Ledger::Total(Ledger::Balance::Coins), expected);
    EXPECT_EQ(Ledger::Total(Ledger::Balance::Keys), PlayerProgress::ChestTreasureKeys());
    const std::vector<Ledger::Entry> coins = Ledger::Entries(Ledger::Balance::Coins);
    const std::vector<Ledger::Entry> keys = Ledger::Entries(Ledger::Balance::Keys);
    ASSERT_FALSE(coins.empty());
    ASSERT_FALSE(keys.empty());
    // One carried row each; RECENT rows in all, each with the balance after it.
    EXPECT_EQ(coins.front().reason, Ledger::CARRIED);
    EXPECT_EQ(keys.front().reason, Ledger::CARRIED);
    EXPECT_EQ(coins.size() - 1 + keys.size() - 1, std::size_t(Ledger::RECENT));
    int running = coins.front().amount;
    EXPECT_EQ(coins.front().balanceAfter, running);
    for (std::size_t i = 1; i < coins.size(); ++i) {
        running += coins[i].amount;
        EXPECT_EQ(coins[i].balanceAfter, running) << i;
        EXPECT_EQ(coins[i].reason, "chest");
        EXPECT_GT(coins[i].time, 1600000000000);
    }
    EXPECT_EQ(running, expected);
    EXPECT_EQ(StoredTotals(), std::to_string(expected) + " " + std::to_string(expected) + " " +
                                  std::to_string(PlayerProgress::ChestTreasureKeys()) + " " +
                                  std::to_string(PlayerProgress::ChestTreasureKeys()) + " ");
}

// A file from before the ledger: its balances are carried when the record begins.
TEST_F(LedgerTest, ALedgerBegunOnAnOldFileCarriesItsBalances) {
    SettingsStore::Close();
    std::filesystem::remove(path());
    std::filesystem::remove(path() + "-wal");
    std::filesystem::remove(path() + "-shm");
    // As an older build left it: the values and no ledger.
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &old), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(old,
                           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                           "WITHOUT ROWID; INSERT INTO settings VALUES ('GAME_GEM', 'int', 640), "
                           "('GAME_CHEST_KEYS', 'int', 2)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(old);
    SettingsStore::Open(path());
    EXPECT_EQ(PlayerProgress::Gem(), 640);
    PlayerProgress::ChangeBalance(Ledger::Balance::Coins, 20, Ledger::Reason::Level);
    EXPECT_EQ(StoredTotals(), "660 660 2 2 ");
    const auto coins = Ledger::Entries(Ledger::Balance::Coins);
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0].amount, 640);
    EXPECT_EQ(coins[1].reason, "level");
    EXPECT_EQ(coins[1].amount, 20);
    EXPECT_EQ(coins[1].balanceAfter, 660);
}

// While another program holds the file's lock the changes wait in memory; they reach the file with the
// next write that can, balances and rows together.
TEST_F(LedgerTest, ChangesThatWaitForTheFileReachItWithTheirRows) {
    PlayerProgress::ChangeBalance(Ledger::Balance::Coins, 100, Ledger::Reason::Adjust);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture quiet;
        PlayerProgress::ChangeBalance(Ledger::Balance::Coins, 200, Ledger::Reason::WinVideo);
        PlayerProgress::ChangeBalance(Ledger::Balance::Keys, 1, Ledger::Reason::Key);
    }
    EXPECT_EQ(PlayerProgress::Gem(), 300);
    EXPECT_EQ(StoredTotals(), "100 100 0 0 ");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerProgress::ChangeBalance(Ledger::Balance::Coins, 20, Ledger::Reason::Level);
    EXPECT_EQ(StoredTotals(), "320 320 1 1 ");
    EXPECT_EQ(FromFile("SELECT reason FROM ledger WHERE seq >= 0 ORDER BY seq"),
              "adjust winvideo key level ");
}

TEST_F(LedgerTest, ABalanceChangedBehindTheLedgersBackIsReported) {
    PlayerProgress::ChangeBalance(Ledger::Balance::Coins, 30, Ledger::Reason::Level);
    EXPECT_TRUE(PlayerProgress::LedgerMatches());
    SettingsStore::SetInt(PlayerProgress::GemKey, 450);
    engine::LogCapture log;
    EXPECT_FALSE(PlayerProgress::LedgerMatches());
    EXPECT_TRUE(log.Contains("The stored coins (450) differ from their ledger (30)."));
}

TEST_F(LedgerTest, NoChangeWritesNoRow) {
    PlayerProgress::ChangeBalance(Ledger::Balance::Coins, 5, Ledger::Reason::Adjust);
    EXPECT_EQ(PlayerProgress::ChangeBalance(Ledger::Balance::Coins, 0, Ledger::Reason::Chest), 0);
    EXPECT_EQ(PlayerProgress::ChangeBalance(Ledger::Balance::Keys, -0, Ledger::Reason::ChestOpened), 0);
    EXPECT_EQ(Ledger::Entries(Ledger::Balance::Coins).size(), 2u);
    EXPECT_EQ(Ledger::Entries(Ledger::Balance::Keys).size(), 1u);
}

}  // namespace
