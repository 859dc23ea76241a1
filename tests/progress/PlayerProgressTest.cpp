#include "progress/PlayerProgress.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDataFolder.h"

using engine::SettingsStore;
using Zest::PlayerProgress;

namespace {

// The folder is a member, so it exists before the constructor body opens the store. The destructor
// body closes the store before the folder member is destroyed.
class PlayerProgressTest : public ::testing::Test {
protected:
    PlayerProgressTest() {
        engine::Log::SetEchoToStderr(false);
        SettingsStore::Open((folder / "settings.db").string());
    }
    ~PlayerProgressTest() override { SettingsStore::Close(); }

    testsupport::TempDataFolder folder{"progress"};
};

TEST_F(PlayerProgressTest, AddersStopAtTheEndsOfInt) {
    struct Counter {
        const char* name;
        std::function<int()> get;
        std::function<void(int)> set;
        std::function<void(int)> add;
    };
    using Zest::Ledger;
    auto change = [](Ledger::Balance b) {
        return [b](int amount) { PlayerProgress::ChangeBalance(b, amount, Ledger::Reason::Adjust); };
    };
    // The balances are stored as found (a file from anywhere); only their changes go through the ledger.
    auto store = [](const char* key) { return [key](int value) { SettingsStore::SetInt(key, value); }; };
    const std::vector<Counter> counters{
        {"coins", PlayerProgress::Gem, store(PlayerProgress::GemKey), change(Ledger::Balance::Coins)},
        {"chest keys", PlayerProgress::ChestTreasureKeys, store(PlayerProgress::ChestKeysKey),
         change(Ledger::Balance::Keys)},
        {"levels since a chest", PlayerProgress::TrackLevelShowChestTreasure,
         PlayerProgress::SetTrackLevelShowChestTreasure, PlayerProgress::AddTrackLevelShowChestTreasure},
        {"levels since an unlock", PlayerProgress::TrackLevelShowUnlockShopItem,
         PlayerProgress::SetTrackLevelShowUnlockShopItem, PlayerProgress::AddTrackLevelShowUnlockShopItem},
    };
    struct Case {
        int stored, added, result;
    };
    const Case cases[] = {
        {INT_MAX, 20, INT_MAX},
        {INT_MAX - 5, 20, INT_MAX},
        {INT_MAX - 20, 20, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {100, 20, 120},
        {100, -150, -50},
        {INT_MIN + 10, -20, INT_MIN},
    };
    for (const auto& counter : counters) {
        for (const auto& c : cases) {
            counter.set(c.stored);
            counter.add(c.added);
            EXPECT_EQ(counter.get(), c.result) << counter.name << ": " << c.stored << " + " << c.added;
        }
    }
}

TEST_F(PlayerProgressTest, SavedListsNestedTooDeepOrOutOfRangeReadAsDamaged) {
    const std::string digits48(48, '9');
    // Covers closed and unclosed deep nesting, numbers too large for any integer type, and
    // 2147483648, one above INT_MAX.
    const std::vector<std::string> damaged{
        std::string(100000, '[') + std::string(100000, ']'),
        "[0," + std::string(100000, '['),
        "[0," + digits48 + "]",
        "[0,1e300]",
        "[0,-1e300]",
        "[0,2147483648]",
    };
    for (const auto& text : damaged) {
        // Shortened because some of these texts run to 100,000 characters and more.
        SCOPED_TRACE(text.substr(0, 12));
        engine::LogCapture log;
        SettingsStore::SetString(PlayerProgress::SHOP_DATA_KEY, text);
        SettingsStore::SetString(PlayerProgress::StarsKey, text);
        // Damaged skins fall back to the list holding only 0, damaged stars to an empty list. Each
        // of the two reads logs one error, hence 2 lines.
        EXPECT_EQ(PlayerProgress::OwnedSkins(), std::vector<int>{0});
        EXPECT_TRUE(PlayerProgress::LevelStars().empty());
        EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 2u);
    }
    // INT_MAX itself is still in range, so the check must not be off by one.
    SettingsStore::SetString(PlayerProgress::SHOP_DATA_KEY, "[0,2147483647]");
    EXPECT_EQ(PlayerProgress::OwnedSkins(), (std::vector<int>{0, INT_MAX}));
}

// A stored level out of range (written by an older build or by hand) reads clamped: the next level
// after it must still fit an int, and anything below the reset marker reads as that marker.
TEST_F(PlayerProgressTest, TheStoredLevelReadsWithinItsRange) {
    const std::pair<int, int> cases[] = {{25, 25},
                                         {0, 0},
                                         {-1, -1},
                                         {-7, -1},
                                         {INT_MIN, -1},
                                         {INT_MAX, INT_MAX - 1},
                                         {INT_MAX - 1, INT_MAX - 1}};
    for (auto [stored, read] : cases) {
        SCOPED_TRACE(stored);
        PlayerProgress::SetLevel(stored);
        EXPECT_EQ(PlayerProgress::Level(), read);
    }

    // A row beyond int in the file reads as the highest level, not as INT_MIN.
    SettingsStore::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "settings.db").string().c_str(), &db), SQLITE_OK);
    // Cut down to 32 bits this value would become INT_MIN and so read as -1.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 2147483648 WHERE key = 'GAME_LEVEL'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // An UPDATE that matches no row also returns SQLITE_OK, so this proves that the level row was
    // really changed.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
    SettingsStore::Open((folder / "settings.db").string());
    EXPECT_EQ(PlayerProgress::Level(), PlayerProgress::MaxLevel);
}

}  // namespace
