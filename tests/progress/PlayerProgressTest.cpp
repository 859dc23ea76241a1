#include "progress/PlayerProgress.h"

#include <gtest/gtest.h>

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
    const std::vector<Counter> counters{
        {"coins", PlayerProgress::Gem, PlayerProgress::SetGem, PlayerProgress::AddGem},
        {"chest keys", PlayerProgress::ChestTreasureKeys, PlayerProgress::SetChestTreasureKeys,
         PlayerProgress::AddChestTreasureKeys},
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
    const std::vector<std::string> damaged{
        std::string(100000, '[') + std::string(100000, ']'),
        "[0," + std::string(100000, '['),
        "[0," + digits48 + "]",
        "[0,1e300]",
        "[0,-1e300]",
        "[0,2147483648]",
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text.substr(0, 12));
        engine::LogCapture log;
        SettingsStore::SetString(PlayerProgress::SHOP_DATA_KEY, text);
        SettingsStore::SetString(PlayerProgress::StarsKey, text);
        EXPECT_EQ(PlayerProgress::OwnedSkins(), std::vector<int>{0});
        EXPECT_TRUE(PlayerProgress::LevelStars().empty());
        EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 2u);
    }
    SettingsStore::SetString(PlayerProgress::SHOP_DATA_KEY, "[0,2147483647]");
    EXPECT_EQ(PlayerProgress::OwnedSkins(), (std::vector<int>{0, INT_MAX}));
}

}  // namespace
