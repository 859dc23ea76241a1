// Who pays what, what it costs, the draws' chances and what is offered when: the rules alone, over a
// settings file of their own, with every payment checked against the ledger.
#include "rules/GameRules.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/storage/SettingsStore.h"
#include "rules/ChestBonus.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/rules/RulesTestRun.h"
#include "zest/ZestABTest.h"

namespace rules_test {
namespace {

using Zest::ChestBonus;
using Zest::GameRules;
using Zest::Ledger;
using Zest::PlayerProgress;

using GameRulesTest = RulesTestRun;

void Give(Ledger::Balance balance, int amount) {
    PlayerProgress::ChangeBalance(balance, amount, Ledger::Reason::Adjust);
}

TEST_F(GameRulesTest, TheAmountsAreTheSettingsOnes) {
    EXPECT_EQ(GameRules::LevelCoins(), 20);
    EXPECT_EQ(GameRules::VideoCoins(), 200);
    EXPECT_EQ(GameRules::SkinPrice(), 300);
    EXPECT_EQ(GameRules::VideoMultiplier(), 10);
    EXPECT_EQ(ChestBonus::CHANCES, 3);
}

// Every payment the rules make, with what it changes and the ledger entry it leaves.
TEST_F(GameRulesTest, EachPaymentChangesItsBalanceOnceWithItsReason) {
    struct Case {
        const char* name;
        int coins, keys;  // held before
        std::function<void()> pay;
        int coinsAfter, keysAfter;
        std::vector<std::string> coinEntries, keyEntries;
    };
    const Case cases[] = {
        {"a finished level", 50, 1, [] { GameRules::FinishLevel(3); }, 70, 1, {"level 20"}, {}},
        {"a key found", 50, 1, [] { GameRules::CollectChestKey(); }, 50, 2, {}, {"key 1"}},
        {"the chest bonus opened", 50, 4, [] { ChestBonus::Open(9, {}); }, 50, 0, {}, {"chestopen -4"}},
        {"a skin bought", 310, 0, [] { EXPECT_TRUE(GameRules::BuySkin(5)); }, 10, 0, {"draw -300"}, {}},
        {"a skin not affordable", 299, 0, [] { EXPECT_FALSE(GameRules::BuySkin(5)); }, 299, 0, {}, {}},
        {"a skin granted", 40, 0, [] { GameRules::GrantSkin(6); }, 40, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(Ledger::Balance::Coins, c.coins - PlayerProgress::Gem());
        Give(Ledger::Balance::Keys, c.keys - PlayerProgress::ChestTreasureKeys());
        const std::size_t coinsBefore = PaidCoins().size(), keysBefore = PaidKeys().size();
        c.pay();
        EXPECT_EQ(PlayerProgress::Gem(), c.coinsAfter);
        EXPECT_EQ(PlayerProgress::ChestTreasureKeys(), c.keysAfter);
        const std::vector<std::string> coins = PaidCoins(), keys = PaidKeys();
        EXPECT_EQ(std::vector<std::string>(coins.begin() + long(coinsBefore), coins.end()), c.coinEntries);
        EXPECT_EQ(std::vector<std::string>(keys.begin() + long(keysBefore), keys.end()), c.keyEntries);
        ExpectLedgerMatches();
    }
    // The bought and granted skins are owned (item 0 always).
    EXPECT_EQ(PlayerProgress::OwnedSkins(), (std::vector<int>{0, 5, 6}));
}

// The counters that pace the chest keys and the unlock offer, after each way a level ends.
TEST_F(GameRulesTest, PacingCountsAfterEachKindOfGameEnd) {
    struct Step {
        const char* name;
        std::function<void()> act;
        int level, sinceKey, sinceOffer;
        std::vector<int> stars;
    };
    const Step steps[] = {
        {"a win with 2 stars", [] { GameRules::FinishLevel(2); }, 1, 1, 1, {2}},
        {"a skip (3 stars)", [] { GameRules::FinishLevel(3); }, 2, 2, 2, {2, 3}},
        {"a key found", [] { GameRules::CollectChestKey(); }, 2, 0, 2, {2, 3}},
        {"a win", [] { GameRules::FinishLevel(3); }, 3, 1, 3, {2, 3, 3}},
        {"the offer declined", [] { GameRules::UnlockOfferAnswered(4, false); }, 3, 1, -1, {2, 3, 3}},
        {"a win after the offer", [] { GameRules::FinishLevel(2); }, 4, 2, 0, {2, 3, 3, 2}},
        {"the progress reset (level -1) and a win",
         [] {
             PlayerProgress::SetLevel(-1);
             GameRules::FinishLevel(3);
         },
         0,
         3,
         1,
         {2, 3, 3, 2, 3}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(PlayerProgress::Level(), s.level);
        EXPECT_EQ(PlayerProgress::TrackLevelShowChestTreasure(), s.sinceKey);
        EXPECT_EQ(PlayerProgress::TrackLevelShowUnlockShopItem(), s.sinceOffer);
        EXPECT_EQ(PlayerProgress::LevelStars(), s.stars);
    }
    // Four levels finished: four level payments and nothing else.
    EXPECT_EQ(PaidCoins(), (std::vector<std::string>(5, "level 20")));
    ExpectLedgerMatches();
}

TEST_F(GameRulesTest, AnInterstitialComesFromTheConfiguredLevelOn) {
    const std::int64_t from = Zest::ZestABTest::InterstitialAfterLevel();
    for (int level : {0, 1, int(from) - 1, int(from), int(from) + 5})
        EXPECT_EQ(GameRules::InterstitialBeforeMove(level), level >= from) << level;
}

TEST_F(GameRulesTest, TheChestKeyChanceGrowsWithTheLevelsSinceTheLastKey) {
    const std::map<int, float> chance{{-1, 0},   {0, 0},    {1, 0}, {2, 0.2f},
                                      {3, 0.4f}, {4, 0.6f}, {5, 1}, {40, 1}};
    for (auto [levels, p] : chance) {
        EXPECT_FLOAT_EQ(GameRules::ChestKeyChance(levels), p) << levels;
        PlayerProgress::SetTrackLevelShowChestTreasure(levels);
        engine::Random::InitState(1234);
        int offered = 0;
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) offered += GameRules::ShouldOfferChestKey() ? 1 : 0;
        EXPECT_NEAR(double(offered) / draws, p, 0.03) << levels;
    }
}

TEST_F(GameRulesTest, TheDrawsAreFair) {
    engine::Random::InitState(99);
    for (int n : {1, 2, 4, 7}) {
        std::vector<int> wins(std::size_t(n), 0);
        const int draws = 7000;
        for (int i = 0; i < draws; ++i) {
            const int w = GameRules::DrawWinner(n);
            ASSERT_GE(w, 0);
            ASSERT_LT(w, n);
            ++wins[std::size_t(w)];
        }
        for (int count : wins) EXPECT_NEAR(double(count) / draws, 1.0 / n, 0.025) << n;
    }
    EXPECT_EQ(GameRules::DrawWinner(0), -1);
    int three = 0;
    for (int i = 0; i < 5000; ++i) three += GameRules::DrawWinStars() == 3 ? 1 : 0;
    EXPECT_NEAR(three / 5000.0, 0.7, 0.03);
}

TEST_F(GameRulesTest, TheDrawIsPaidOnlyWhenTheCoinsCoverThePrice) {
    for (auto [coins, can] :
         std::vector<std::pair<int, bool>>{{0, false}, {299, false}, {300, true}, {1000, true}}) {
        Give(Ledger::Balance::Coins, coins - PlayerProgress::Gem());
        EXPECT_EQ(GameRules::CanPayDraw(), can) << coins;
    }
}

// The chests of one visit: what they hold, and each paid once with a key in hand.
TEST_F(GameRulesTest, TheChestBonusPaysEachChestOnce) {
    struct Case {
        const char* name;
        std::vector<int> locked;
    };
    for (const Case& c : {Case{"items locked", {3, 5, 8}}, Case{"nothing locked", {}}}) {
        SCOPED_TRACE(c.name);
        Give(Ledger::Balance::Keys, 3 - PlayerProgress::ChestTreasureKeys());
        ChestBonus bonus = ChestBonus::Open(9, c.locked);
        EXPECT_EQ(PlayerProgress::ChestTreasureKeys(), 0);
        int items = 0, expectedCoins = 0;
        for (const ChestBonus::Chest& chest : bonus.Chests()) {
            if (chest.item) {
                ++items;
                EXPECT_EQ(chest.money, -1);
                EXPECT_NE(std::find(c.locked.begin(), c.locked.end(), *chest.item), c.locked.end());
            } else {
                EXPECT_GE(chest.money, 10);
                EXPECT_LE(chest.money, 29);
                expectedCoins += chest.money;
            }
        }
        EXPECT_EQ(items, c.locked.empty() ? 0 : 1);
        EXPECT_EQ(bonus.BestRewardItem().has_value(), !c.locked.empty());

        const int coinsBefore = PlayerProgress::Gem();
        std::vector<int> unlocked;
        auto unlock = [&unlocked](int item) { unlocked.push_back(item); };
        // Three keys in hand: three chests, the same chest twice pays once.
        EXPECT_TRUE(bonus.OpenChest(0, unlock));
        EXPECT_FALSE(bonus.OpenChest(0, unlock));
        EXPECT_TRUE(bonus.OpenChest(1, unlock));
        EXPECT_TRUE(bonus.OpenChest(2, unlock));
        EXPECT_EQ(bonus.Chances(), 0);
        EXPECT_FALSE(bonus.OpenChest(3, unlock));  // no key left
        EXPECT_FALSE(bonus.OpenChest(99, unlock));
        EXPECT_TRUE(bonus.WantsKeys());
        // Two videos' keys open the rest.
        for (int video = 0; video < 2; ++video) {
            bonus.GiveVideoKeys();
            for (int i = 3 + 3 * video; i < 6 + 3 * video; ++i) EXPECT_TRUE(bonus.OpenChest(i, unlock));
        }
        EXPECT_TRUE(bonus.AllOpen());
        EXPECT_FALSE(bonus.WantsKeys());
        EXPECT_EQ(PlayerProgress::Gem() - coinsBefore, expectedCoins);
        EXPECT_EQ(unlocked,
                  bonus.BestRewardItem() ? std::vector<int>{*bonus.BestRewardItem()} : std::vector<int>{});
        ExpectLedgerMatches();
    }
}

// Which locked item the win screen progresses toward, and whether it shows the progress (or the offer)
// rather than the cross promotion.
TEST_F(GameRulesTest, TheUnlockOfferDecisions) {
    struct ItemCase {
        std::vector<int> locked, ignored;
        int chosen;  // -1: none
        std::vector<int> ignoredAfter;
    };
    const ItemCase items[] = {
        {{}, {4}, -1, {4}},
        {{3, 4, 5}, {}, 3, {}},
        {{3, 4, 5}, {3}, 4, {3}},
        {{3, 4, 5}, {3, 4}, 5, {3, 4}},
        {{3, 4, 5}, {3, 4, 5}, 3, {}},   // all declined: start again
        {{3, 4}, {3, 3}, 3, {}},         // as many entries as items
        {{3, 4, 5}, {7, 8}, 3, {7, 8}},  // declined items owned since
    };
    for (const ItemCase& c : items) {
        PlayerProgress::SetIgnoredShopItems(c.ignored);
        EXPECT_EQ(GameRules::ShopItemToOffer(c.locked).value_or(-1), c.chosen);
        EXPECT_EQ(PlayerProgress::IgnoredShopItems(), c.ignoredAfter);
    }

    PlayerProgress::SetIgnoredShopItems({});
    const std::int64_t L = Zest::ZestABTest::LevelsPlayedToShowUnlock();
    ASSERT_EQ(L, 5);
    struct ProgressCase {
        int sinceOffer;
        bool show, offerNow;
        float from, to;
    };
    const ProgressCase progress[] = {
        {0, true, false, 0.0f, 0.2f},  {1, false, false, 0.2f, 0.4f}, {2, true, false, 0.4f, 0.6f},
        {3, false, false, 0.6f, 0.8f}, {4, true, true, 0.8f, 1.0f},   {7, true, true, 1.4f, 1.0f},
    };
    for (const ProgressCase& c : progress) {
        SCOPED_TRACE(c.sinceOffer);
        PlayerProgress::SetTrackLevelShowUnlockShopItem(c.sinceOffer);
        EXPECT_EQ(GameRules::ShouldShowUnlockShopItem(true, {3, 4}), c.show);
        // Offline the progress is always chosen; with nothing locked, never (online).
        EXPECT_TRUE(GameRules::ShouldShowUnlockShopItem(false, {}));
        EXPECT_FALSE(GameRules::ShouldShowUnlockShopItem(true, {}));
        const GameRules::UnlockProgress step = GameRules::NextUnlockProgress();
        EXPECT_EQ(step.offerNow, c.offerNow);
        EXPECT_FLOAT_EQ(step.from, c.from);
        EXPECT_FLOAT_EQ(step.to, c.to);
    }

    GameRules::UnlockOfferAnswered(4, true);
    EXPECT_EQ(PlayerProgress::TrackLevelShowUnlockShopItem(), -1);
    EXPECT_TRUE(PlayerProgress::IgnoredShopItems().empty());
    GameRules::UnlockOfferAnswered(4, false);
    EXPECT_EQ(PlayerProgress::IgnoredShopItems(), std::vector<int>{4});
}

// A kill at each step of a run of payments: the file holds every payment made before the kill, each
// whole (a balance with its ledger row, a skin with its price), and the balances equal their ledgers.
TEST_F(GameRulesTest, AKillAtEachStepLosesNoPaymentAndSplitsNone) {
    const std::vector<std::function<void()>> steps{
        [] { GameRules::FinishLevel(3); },
        [] { GameRules::CollectChestKey(); },
        [] { GameRules::CollectChestKey(); },
        [] { GameRules::CollectChestKey(); },
        [] {
            ChestBonus bonus = ChestBonus::Open(3, {});
            for (int i = 0; i < 3; ++i) bonus.OpenChest(i, nullptr);
        },
        [] { PlayerProgress::ChangeBalance(Ledger::Balance::Coins, 400, Ledger::Reason::WinVideo); },
        [] { GameRules::BuySkin(4); },
        [] { GameRules::FinishLevel(2); },
    };
    const std::string path = engine::SettingsStore::Path();
    ASSERT_FALSE(path.empty());
    engine::SettingsStore::Close();
    for (std::size_t done = 0; done <= steps.size(); ++done) {
        SCOPED_TRACE(done);
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            engine::SettingsStore::Open(path);
            // The chests' coins are drawn: the same draws as the replay below.
            engine::Random::InitState(7);
            for (std::size_t i = 0; i < done; ++i) steps[i]();
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        engine::SettingsStore::Open(path);
        // Replayed here on a scratch file to know what the steps store.
        const int coins = PlayerProgress::Gem(), keys = PlayerProgress::ChestTreasureKeys();
        const int level = PlayerProgress::Level();
        const std::size_t skins = PlayerProgress::OwnedSkins().size();
        ExpectLedgerMatches();
        engine::SettingsStore::Close();
        engine::SettingsStore::Open(path + ".replay");
        engine::SettingsStore::DeleteAll();
        engine::Random::InitState(7);
        for (std::size_t i = 0; i < done; ++i) steps[i]();
        EXPECT_EQ(coins, PlayerProgress::Gem());
        EXPECT_EQ(keys, PlayerProgress::ChestTreasureKeys());
        EXPECT_EQ(level, PlayerProgress::Level());
        EXPECT_EQ(skins, PlayerProgress::OwnedSkins().size());
        engine::SettingsStore::Close();
        std::filesystem::remove(path + ".replay");
        std::filesystem::remove(path + ".replay-wal");
        std::filesystem::remove(path + ".replay-shm");
    }
    engine::SettingsStore::Open(path);
}

}  // namespace
}  // namespace rules_test
