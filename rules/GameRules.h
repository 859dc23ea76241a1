#pragma once
// The game's rules: what is paid for what, and what is offered when. Screens and the shop ask here and
// animate what was paid; every change of coins and keys is made here, through PlayerProgress with its
// ledger reason. The amounts come from the settings asset and the A/B values, unchanged.
#include <cstdint>
#include <optional>
#include <vector>

namespace Zest {

class GameRules {
public:
    // --- A level's end.
    // Coins paid for every finished level (a win, taken plainly or with the video, and a skip).
    static int LevelCoins();
    // The stars of a win: 3 with chance 0.7, else 2 (one draw from the engine's generator).
    static int DrawWinStars();
    // What finishing the current level stores, in one write: its stars entry, the level's coins, the
    // next level and both counters one higher.
    static void FinishLevel(int earnedStars);
    // Whether moving on from this level asks for an interstitial first.
    static bool InterstitialBeforeMove(int level);

    // --- Chest keys.
    // The chance of a key after a win, by the levels finished since the last key.
    static float ChestKeyChance(int levelsSinceKey);
    // One draw against that chance (none below 2 levels).
    static bool ShouldOfferChestKey();
    // A key found: one more key, and the count of levels since a key starts again.
    static void CollectChestKey();
    // The chest bonus opens on the win screen from three keys.
    static bool ChestBonusDue();

    // --- The daily challenge.
    // The coins of a daily win on a streak of this many days: 25 a day, at most 175.
    static int DailyCoins(int streak);
    // Pays a daily win's coins, or those of its doubling video.
    static void PayDaily(int coins, bool byVideo);

    // --- Rewarded videos that pay coins.
    static int VideoCoins();
    // "x" and the video's coins over a level's, in whole times (250 over 20 is "x12").
    static int VideoMultiplier();

    // --- Skins.
    static int SkinPrice();
    static bool CanPayDraw();
    // The draw's winner among `candidates`: uniform, from the engine's generator.
    static int DrawWinner(int candidates);
    // The owned list with `index` added (saved); an index may be there twice, only membership counts.
    static std::vector<int> GrantSkin(int index);
    // Takes the price and owns the skin, in one write; false (nothing taken) when the coins do not cover it.
    static bool BuySkin(int index);

    // --- The unlock offer of the win screen, over the locked items' indices in the shop's order.
    // The item to progress toward: the first not declined; once all have been declined, the list of
    // declined items starts again.
    static std::optional<int> ShopItemToOffer(const std::vector<int>& locked);
    // Whether the win screen shows the progress (or the offer) rather than the cross promotion.
    static bool ShouldShowUnlockShopItem(bool internetAvailable, const std::vector<int>& locked);
    struct UnlockProgress {
        // The offer itself is due (the progress is full).
        bool offerNow = false;
        // The bar's fill before and after this win.
        float from = 0;
        float to = 0;
    };
    static UnlockProgress NextUnlockProgress();
    // The offer has been answered: the count starts again, and a declined item is passed over next time.
    static void UnlockOfferAnswered(int index, bool unlocked);
};

}  // namespace Zest
