#include "progress/PlayerProgress.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "base/JsonUtils.h"
#include "base/ZestLog.h"
#include "engine/storage/SettingsStore.h"

namespace Zest {

using engine::SettingsStore;

namespace {

// The store comes first, so a subscriber that calls the getter already reads the new value. The
// old value is not compared: storing the same number again raises the event again.
void StoreInt(const char* key, int value, engine::Event<int>& changed) {
    SettingsStore::SetInt(key, value);
    if (changed.HasSubscribers()) changed.Invoke(value);
}

// A balance at the top (or bottom) of int stays there: wrapping round would turn a rich player poor.
int Saturated(int value, int amount) {
    // Added in 64 bits, where the sum of two ints cannot overflow: 2147483647 + 5 gives
    // 2147483652, which is then clamped back to 2147483647.
    const auto sum = std::int64_t{value} + amount;
    return int(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int PlayerProgress::Level() {
    // The bounds are applied on reading, since SetLevel stores what it is given: a stored -7 reads
    // as -1. A missing key reads as 0.
    return std::clamp(SettingsStore::GetInt(LevelKey, 0), MinLevel, MaxLevel);
}
void PlayerProgress::SetLevel(int value) {
    StoreInt(LevelKey, value, OnLevelChanged);
}

int PlayerProgress::Gem() {
    return SettingsStore::GetInt(GemKey, 0);
}

int PlayerProgress::ChangeBalance(Ledger::Balance balance, int amount, Ledger::Reason reason) {
    const bool coins = balance == Ledger::Balance::Coins;
    const char* key = coins ? GemKey : ChestKeysKey;
    const int before = SettingsStore::GetInt(key, 0);
    const int after = Saturated(before, amount);
    if (after == before) return 0;
    {
        // The balance and its ledger row reach the file together or not at all.
        const Batch together;
        Ledger::Open();
        SettingsStore::SetInt(key, after);
        Ledger::Post(balance, reason, after - before, after);
    }
    engine::Event<int>& changed = coins ? OnGemChanged : OnChestTreasureKeysChanged;
    if (changed.HasSubscribers()) changed.Invoke(after);
    return after - before;
}

bool PlayerProgress::LedgerMatches() {
    bool matches = true;
    for (const Ledger::Balance balance : {Ledger::Balance::Coins, Ledger::Balance::Keys}) {
        const int stored = balance == Ledger::Balance::Coins ? Gem() : ChestTreasureKeys();
        const std::int64_t total = Ledger::Total(balance);
        if (total == stored) continue;
        matches = false;
        ZestLog::LogW(TAG, std::string("The stored ") + Ledger::Name(balance) + " (" +
                               std::to_string(stored) + ") differ from their ledger (" +
                               std::to_string(total) + ").");
    }
    return matches;
}

void PlayerProgress::ShowBalances() {
    // The same values again: no change, so nothing for the ledger.
    StoreInt(GemKey, Gem(), OnGemChanged);
    StoreInt(ChestKeysKey, ChestTreasureKeys(), OnChestTreasureKeysChanged);
}

int PlayerProgress::BestScore() {
    return SettingsStore::GetInt(BestScoreKey, 0);
}
// Stores a lower score as well; whether the new one is better is for the caller to compare.
void PlayerProgress::SetBestScore(int value) {
    StoreInt(BestScoreKey, value, OnBestScoreChanged);
}

int PlayerProgress::ChestTreasureKeys() {
    return SettingsStore::GetInt(ChestKeysKey, 0);
}

int PlayerProgress::TrackLevelShowChestTreasure() {
    return SettingsStore::GetInt(TrackChestKey, 0);
}
void PlayerProgress::SetTrackLevelShowChestTreasure(int value) {
    StoreInt(TrackChestKey, value, OnTrackLevelShowChestTreasureChanged);
}
void PlayerProgress::AddTrackLevelShowChestTreasure(int amount) {
    // The event carries the new total, not the amount: a counter at 3 with 1 added raises it with
    // 4.
    SetTrackLevelShowChestTreasure(Saturated(TrackLevelShowChestTreasure(), amount));
}

int PlayerProgress::TrackLevelShowUnlockShopItem() {
    return SettingsStore::GetInt(TrackUnlockKey, 0);
}
void PlayerProgress::SetTrackLevelShowUnlockShopItem(int value) {
    StoreInt(TrackUnlockKey, value, OnTrackLevelShowUnlockShopItemChanged);
}
void PlayerProgress::AddTrackLevelShowUnlockShopItem(int amount) {
    SetTrackLevelShowUnlockShopItem(Saturated(TrackLevelShowUnlockShopItem(), amount));
}

namespace {

// A stored list of ints, absent reading as empty. A damaged one must not stop the game: it reads as empty,
// with `damaged` as an error line, and the next store replaces it.
std::vector<int> ReadList(const char* key, const char* damaged) {
    const std::string text = SettingsStore::GetString(key, "[]");
    try {
        return JsonUtils::DeserializeObject<std::vector<int>>(text);
    } catch (const std::exception&) {
        ZestLog::LogE(PlayerProgress::TAG, damaged);
        return {};
    }
}

}  // namespace

std::vector<int> PlayerProgress::LevelStars() {
    return ReadList(StarsKey, "Saved stars are not a list of numbers; starting the list again.");
}
void PlayerProgress::SetLevelStars(const std::vector<int>& value) {
    SettingsStore::SetString(StarsKey, JsonUtils::SerializeObject(value));
    if (OnLevelStarsChanged.HasSubscribers()) OnLevelStarsChanged.Invoke(value);
}

std::vector<int> PlayerProgress::IgnoredShopItems() {
    return ReadList(IGNORE_SHOP_ITEMS_KEY,
                    "Saved ignored shop items are not a list of numbers; reading none.");
}
void PlayerProgress::SetIgnoredShopItems(const std::vector<int>& value) {
    SettingsStore::SetString(IGNORE_SHOP_ITEMS_KEY, JsonUtils::SerializeObject(value));
}

bool PlayerProgress::HasOwnedSkins() {
    // Tells a missing list from an empty one: OwnedSkins gives {0} when the key is absent but an
    // empty list for a stored "[]".
    return SettingsStore::HasKey(SHOP_DATA_KEY);
}

std::vector<int> PlayerProgress::OwnedSkins() {
    // An absent key is the normal state of a new player, so it is answered before the parse and
    // logs nothing.
    if (!HasOwnedSkins()) return {0};
    try {
        return JsonUtils::DeserializeObject<std::vector<int>>(SettingsStore::GetString(SHOP_DATA_KEY));
    } catch (const std::exception&) {
        // A damaged list must not close the shop: only item 0 is owned until the next unlock rewrites the
        // list; the stored text stays as it is until then.
        ZestLog::LogE("SHOP", "Saved shop items are not a list of numbers; only the first item is owned.");
        return {0};
    }
}
void PlayerProgress::SetOwnedSkins(const std::vector<int>& value) {
    SettingsStore::SetString(SHOP_DATA_KEY, JsonUtils::SerializeObject(value));
    if (OnOwnedSkinsChanged.HasSubscribers()) OnOwnedSkinsChanged.Invoke(value);
}

int PlayerProgress::StoredSkinIndex() {
    // The default 0 agrees with the {0} that OwnedSkins gives for an absent list, so a new player
    // has an owned skin selected.
    return SettingsStore::GetInt(CURRENT_ITEM_INDEX_KEY, 0);
}
void PlayerProgress::SetSelectedSkin(int value) {
    StoreInt(CURRENT_ITEM_INDEX_KEY, value, OnSelectedSkinChanged);
}

}  // namespace Zest
