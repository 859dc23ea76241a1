#include "rules/GameRules.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "progress/PlayerProgress.h"
#include "zest/ZestABTest.h"
#include "zest/ZestGameConfig.h"

namespace Zest {

using Balance = Ledger::Balance;
using Reason = Ledger::Reason;

int GameRules::LevelCoins() {
    return ZestGameConfig::RewardsPerLevel;
}

int GameRules::DrawWinStars() {
    return engine::Random::value() < 0.7f ? 3 : 2;
}

void GameRules::FinishLevel(int earnedStars) {
    const PlayerProgress::Batch together;
    std::vector<int> stars = PlayerProgress::LevelStars();
    const int level = PlayerProgress::Level();
    if (level >= 0 && level < int(stars.size()))
        stars[std::size_t(level)] = earnedStars;
    else
        stars.push_back(earnedStars);
    PlayerProgress::SetLevelStars(stars);
    PlayerProgress::ChangeBalance(Balance::Coins, LevelCoins(), Reason::Level);
    PlayerProgress::SetLevel(level + 1);
    PlayerProgress::AddTrackLevelShowChestTreasure(1);
    PlayerProgress::AddTrackLevelShowUnlockShopItem(1);
}

bool GameRules::InterstitialBeforeMove(int level) {
    return std::int64_t(level) >= ZestABTest::InterstitialAfterLevel();
}

float GameRules::ChestKeyChance(int levelsSinceKey) {
    if (levelsSinceKey < 2) return 0;
    if (levelsSinceKey == 2) return 0.2f;
    if (levelsSinceKey == 3) return 0.4f;
    if (levelsSinceKey == 4) return 0.6f;
    return 1;
}

bool GameRules::ShouldOfferChestKey() {
    const float chance = ChestKeyChance(PlayerProgress::TrackLevelShowChestTreasure());
    // No draw at all below two levels: the generator's sequence stays as it was.
    if (chance <= 0) return false;
    return engine::Random::value() < chance;
}

void GameRules::CollectChestKey() {
    const PlayerProgress::Batch together;
    PlayerProgress::ChangeBalance(Balance::Keys, 1, Reason::Key);
    PlayerProgress::SetTrackLevelShowChestTreasure(0);
}

bool GameRules::ChestBonusDue() {
    return PlayerProgress::ChestTreasureKeys() > 2;
}

int GameRules::DailyCoins(int streak) {
    constexpr int PerDay = 25, Most = 175;
    return std::clamp(streak, 0, Most / PerDay) * PerDay;
}

void GameRules::PayDaily(int coins, bool byVideo) {
    PlayerProgress::ChangeBalance(Balance::Coins, coins, byVideo ? Reason::DailyVideo : Reason::Daily);
}

int GameRules::VideoCoins() {
    return ZestGameConfig::RewardedVideoRewardsAmount;
}

int GameRules::VideoMultiplier() {
    return LevelCoins() != 0 ? VideoCoins() / LevelCoins() : 0;
}

int GameRules::SkinPrice() {
    return ZestGameConfig::ShopUnlockItemPrice;
}

bool GameRules::CanPayDraw() {
    return PlayerProgress::Gem() >= SkinPrice();
}

int GameRules::DrawWinner(int candidates) {
    return candidates > 0 ? engine::Random::Range(0, candidates) : -1;
}

std::vector<int> GameRules::GrantSkin(int index) {
    std::vector<int> owned = PlayerProgress::OwnedSkins();
    owned.push_back(index);
    PlayerProgress::SetOwnedSkins(owned);
    return owned;
}

bool GameRules::BuySkin(int index) {
    if (!CanPayDraw()) return false;
    const PlayerProgress::Batch together;
    PlayerProgress::ChangeBalance(Balance::Coins, -SkinPrice(), Reason::Draw);
    GrantSkin(index);
    return true;
}

std::optional<int> GameRules::ShopItemToOffer(const std::vector<int>& locked) {
    if (locked.empty()) return std::nullopt;
    const std::vector<int> ignore = PlayerProgress::IgnoredShopItems();
    if (ignore.empty()) return locked.front();
    if (ignore.size() < locked.size()) {
        for (int index : locked)
            if (std::find(ignore.begin(), ignore.end(), index) == ignore.end()) return index;
        // Every locked item is in the list (it holds duplicates or items owned since): start again.
    }
    PlayerProgress::SetIgnoredShopItems({});
    return locked.front();
}

bool GameRules::ShouldShowUnlockShopItem(bool internetAvailable, const std::vector<int>& locked) {
    if (!internetAvailable) return true;
    if (!ShopItemToOffer(locked)) return false;
    const std::int64_t t = PlayerProgress::TrackLevelShowUnlockShopItem();
    const std::int64_t L = ZestABTest::LevelsPlayedToShowUnlock();
    if (t + 1 >= L) return true;
    // On the odd levels the cross promotion is offered instead.
    return t % 2 == 0;
}

GameRules::UnlockProgress GameRules::NextUnlockProgress() {
    const std::int64_t t = PlayerProgress::TrackLevelShowUnlockShopItem();
    const std::int64_t L = ZestABTest::LevelsPlayedToShowUnlock();
    UnlockProgress progress;
    progress.offerNow = t + 1 >= L;
    progress.from = float(t) / float(L);
    progress.to = std::min(float(t + 1) / float(L), 1.0f);
    return progress;
}

void GameRules::UnlockOfferAnswered(int index, bool unlocked) {
    const PlayerProgress::Batch together;
    PlayerProgress::SetTrackLevelShowUnlockShopItem(-1);
    if (unlocked) return;
    std::vector<int> ignore = PlayerProgress::IgnoredShopItems();
    ignore.push_back(index);
    PlayerProgress::SetIgnoredShopItems(ignore);
}

}  // namespace Zest
