#include "shop/NextItem.h"

#include "engine/platform/ObjectPool.h"

namespace Zest {

void NextItem::Show(int number) {
    gameObject()->SetActive(number != 0);
    auto& pool = engine::ObjectPool::Shared();
    // Going from five icons to 3 returns the two at the front; a negative number just empties the
    // row.
    while (static_cast<int>(items.size()) > number && !items.empty()) {
        if (engine::GameObject* oldest = items.front().get()) pool.Release(oldest);
        items.erase(items.begin());
    }
    if (!itemTemplate) return;
    while (static_cast<int>(items.size()) < number)
        items.emplace_back(pool.Get(itemTemplate.get(), transform()));
}

void NextItem::Reset() {
    auto& pool = engine::ObjectPool::Shared();
    for (auto& item : items)
        if (item && item->activeSelf()) pool.Release(item.get());
    items.clear();
}

}  // namespace Zest
