#pragma once
// The one owner of the player's saved progress: level, coins, score, stars, chest keys, the two level
// counters and the ball skins owned and selected. Every value is read from the settings store on each get
// and written on each set (nothing is cached here), and each set raises that value's change event with
// the value just stored. Nothing else writes these keys. The coin and key balances change only through
// ChangeBalance, which records every change in the ledger with its reason.
#include <limits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/storage/SettingsStore.h"
#include "progress/Ledger.h"

namespace Zest {

class PlayerProgress {
public:
    // Changes made while one is alive reach the file together or not at all (a level's bookkeeping:
    // stars, coins, level and counters), so a crash between two of them cannot pay a win twice.
    using Batch = engine::SettingsStore::Batch;

    static constexpr const char* TAG = "GAME";
    static constexpr const char* LevelKey = "GAME_LEVEL";
    static constexpr const char* GemKey = "GAME_GEM";
    static constexpr const char* BestScoreKey = "GAME_BEST_SCORE";
    static constexpr const char* ChestKeysKey = "GAME_CHEST_KEYS";
    static constexpr const char* TrackChestKey = "GAME_TRACK_LEVEL_SHOW_CHEST_TREASURE";
    static constexpr const char* TrackUnlockKey = "GAME_TRACK_LEVELS_PLAYED_TO_SHOW_UNLOCK_SHOP_ITEM";
    static constexpr const char* StarsKey = "GAME_STARS";
    static constexpr const char* SHOP_DATA_KEY = "SHOP_DATA_KEY";
    static constexpr const char* CURRENT_ITEM_INDEX_KEY = "CURRENT_ITEM_INDEX_KEY";
    static constexpr const char* IGNORE_SHOP_ITEMS_KEY = "IGNORE_SHOP_ITEMS_KEY";

    // The stored level reads within [MinLevel, MaxLevel]: -1 is what a progress reset stores (the next
    // level is 0), and the next level after the highest still fits an int.
    static constexpr int MinLevel = -1;
    static constexpr int MaxLevel = std::numeric_limits<int>::max() - 1;
    static int Level();
    static void SetLevel(int value);
    static int Gem();
    static int ChestTreasureKeys();
    // The one way the coins or the keys change: adds `amount` (negative takes), stopping at the ends of int
    // instead of wrapping round, and records the change made in the ledger with its reason, in the same
    // write as the balance. Returns the change made (0 records nothing and raises no event).
    static int ChangeBalance(Ledger::Balance balance, int amount, Ledger::Reason reason);
    // Stores both balances back with their own values (no change, so no ledger entry) and raises their
    // change events: fills a display.
    static void ShowBalances();
    // Whether both stored balances equal their ledgers; a difference (a change made behind the ledger's
    // back) is reported with a warning line. Begins the ledger on a file that has none.
    static bool LedgerMatches();
    static int BestScore();
    static void SetBestScore(int value);
    static int TrackLevelShowChestTreasure();
    static void SetTrackLevelShowChestTreasure(int value);
    static void AddTrackLevelShowChestTreasure(int amount);
    static int TrackLevelShowUnlockShopItem();
    static void SetTrackLevelShowUnlockShopItem(int value);
    static void AddTrackLevelShowUnlockShopItem(int amount);
    // Shop items declined in the unlock offer ("IGNORE_SHOP_ITEMS_KEY"); absent reads as empty, a damaged
    // text as empty with an error line (kept until the next store).
    static std::vector<int> IgnoredShopItems();
    static void SetIgnoredShopItems(const std::vector<int>& value);
    // A stored text that is not a JSON array of ints reads as empty, with an error line.
    static std::vector<int> LevelStars();
    static void SetLevelStars(const std::vector<int>& value);

    // Owned ball skins; absent reads as {0}; a damaged text reads as {0} with an error line and is kept
    // until the next store replaces it.
    static std::vector<int> OwnedSkins();
    static void SetOwnedSkins(const std::vector<int>& value);
    static bool HasOwnedSkins();
    // The selected skin index as stored (callers decide what an index out of the catalogue means).
    static int StoredSkinIndex();
    static void SetSelectedSkin(int value);

    // Change events, raised after each store with the stored value.
    static inline engine::Event<int> OnLevelChanged;
    static inline engine::Event<int> OnGemChanged;
    static inline engine::Event<int> OnBestScoreChanged;
    static inline engine::Event<int> OnChestTreasureKeysChanged;
    static inline engine::Event<int> OnTrackLevelShowChestTreasureChanged;
    static inline engine::Event<int> OnTrackLevelShowUnlockShopItemChanged;
    static inline engine::Event<const std::vector<int>&> OnLevelStarsChanged;
    static inline engine::Event<const std::vector<int>&> OnOwnedSkinsChanged;
    static inline engine::Event<int> OnSelectedSkinChanged;
};

}  // namespace Zest
