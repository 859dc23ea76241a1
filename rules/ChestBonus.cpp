#include "rules/ChestBonus.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "progress/PlayerProgress.h"
#include "rules/GameRules.h"

namespace Zest {

ChestBonus ChestBonus::Open(int chestCount, const std::vector<int>& lockedItems) {
    // The keys are spent the moment the bonus opens, whatever happens afterwards.
    PlayerProgress::ChangeBalance(Ledger::Balance::Keys, -PlayerProgress::ChestTreasureKeys(),
                                  Ledger::Reason::ChestOpened);
    ChestBonus bonus;
    bonus.chests.resize(std::size_t(std::max(chestCount, 0)));
    // The draws in this order: the item, its chest, then each coin chest's amount.
    std::optional<int> item;
    if (!lockedItems.empty())
        item = lockedItems[std::size_t(engine::Random::Range(0, int(lockedItems.size())))];
    int reserved = -1;
    if (item && !bonus.chests.empty()) {
        reserved = engine::Random::Range(0, int(bonus.chests.size()));
        bonus.chests[std::size_t(reserved)] = {-1, item, false};
    }
    const int price = GameRules::SkinPrice();
    for (int i = 0; i < int(bonus.chests.size()); ++i) {
        if (i == reserved) continue;
        bonus.chests[std::size_t(i)].money = engine::Random::Range(price / 30, price / 10);
    }
    return bonus;
}

std::optional<int> ChestBonus::BestRewardItem() const {
    for (const Chest& chest : chests)
        if (chest.item) return chest.item;
    return std::nullopt;
}

bool ChestBonus::OpenChest(int index, const std::function<void(int item)>& unlockItem) {
    if (index < 0 || index >= int(chests.size()) || chests[std::size_t(index)].opened) return false;
    if (chances - 1 < 0) return false;
    Chest& chest = chests[std::size_t(index)];
    chest.opened = true;
    chances -= 1;
    opened += 1;
    if (chest.money != -1)
        PlayerProgress::ChangeBalance(Ledger::Balance::Coins, chest.money, Ledger::Reason::Chest);
    else if (chest.item && unlockItem)
        unlockItem(*chest.item);
    return true;
}

void ChestBonus::GiveVideoKeys() {
    chances = CHANCES;
}

}  // namespace Zest
