#pragma once
// One visit of the chest bonus as the rules see it: the keys held are spent when it opens, three keys are
// in hand, each opens one chest and pays what it holds at once (coins, or while any shop item is locked,
// one such item in exactly one chest), and a rewarded video puts three keys back in hand. A chest pays once.
#include <functional>
#include <optional>
#include <vector>

namespace Zest {

class ChestBonus {
public:
    static constexpr int CHANCES = 3;

    struct Chest {
        // Coins inside; -1 when the chest holds the shop item.
        int money = 0;
        std::optional<int> item;
        bool opened = false;
    };

    // Spends the keys held and fills `chestCount` chests: with a locked item (drawn among `lockedItems`,
    // a shop index each), one chest drawn at random holds it; every other chest, in order, holds from a
    // thirtieth to a tenth of the skin price in coins (upper end excluded).
    static ChestBonus Open(int chestCount, const std::vector<int>& lockedItems);

    const std::vector<Chest>& Chests() const { return chests; }
    // The locked item one chest holds, if any (the best reward shown).
    std::optional<int> BestRewardItem() const;
    int Chances() const { return chances; }
    int OpenedCount() const { return opened; }
    bool AllOpen() const { return opened >= int(chests.size()); }
    // Keys spent and chests left closed: the video for three more keys is on offer.
    bool WantsKeys() const { return chances == 0 && !AllOpen(); }

    // Opens chest `index` with a key in hand and pays it: the coins at once, the item through
    // `unlockItem`. False (nothing spent or paid) without a key, or for a chest opened already.
    bool OpenChest(int index, const std::function<void(int item)>& unlockItem);
    // The video was watched: three keys in hand again.
    void GiveVideoKeys();

private:
    std::vector<Chest> chests;
    int chances = CHANCES;
    int opened = 0;
};

}  // namespace Zest
