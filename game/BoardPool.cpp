#include "game/BoardPool.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Zest {

engine::GameObject* BoardPool::Take(const engine::GameObject* original, engine::Transform* parent,
                                    bool& reused) {
    reused = false;
    auto it = stock_.find(original->GetInstanceID());
    if (it != stock_.end()) {
        Stock& stock = it->second;
        // Live ones first: they need no switching on.
        while (stock.nextGiven < stock.given.size())
            if (engine::GameObject* copy = Reuse(stock.given[stock.nextGiven++], original, parent)) {
                reused = true;
                return copy;
            }
        while (!stock.waiting.empty()) {
            const engine::Handle<engine::GameObject> kept = std::move(stock.waiting.back());
            stock.waiting.pop_back();
            if (engine::GameObject* copy = Reuse(kept, original, parent)) {
                reused = true;
                return copy;
            }
        }
        if (engine::GameObject* copy = PopLive(stock.made)) {
            copy->transform()->SetParent(parent, false);
            return copy;
        }
    }
    return engine::Instantiate(original, parent);
}

engine::GameObject* BoardPool::PopLive(std::vector<engine::Handle<engine::GameObject>>& list) {
    while (!list.empty()) {
        engine::GameObject* copy = list.back().get();
        list.pop_back();
        if (copy && !copy->destroyPending()) return copy;
    }
    return nullptr;
}

engine::GameObject* BoardPool::Reuse(const engine::Handle<engine::GameObject>& kept,
                                     const engine::GameObject* original, engine::Transform* parent) {
    engine::GameObject* copy = kept.get();
    if (!copy || copy->destroyPending()) return nullptr;
    // One changed in shape since (a child added to it) is no copy of the template any more.
    if (!engine::Restore(copy, original)) {
        Discard(copy);
        return nullptr;
    }
    // Only a restored copy gets the new parent, so a discarded one never joins the board.
    copy->transform()->SetParent(parent, false);
    return copy;
}

void BoardPool::Give(engine::GameObject* copy, const engine::GameObject* original) {
    if (!engine::IsAlive(copy) || copy->destroyPending()) return;
    // Without its template a copy could not be restored later, so it is not kept.
    if (!engine::IsAlive(original)) {
        Discard(copy);
        return;
    }
    // Whatever held on to it held on to an object of the board before.
    engine::Renew(copy);
    engine::Renew(copy->transform());
    copy->transform()->SetParent(nullptr, false);
    stock_[original->GetInstanceID()].given.emplace_back(copy);
}

void BoardPool::Settle() {
    engine::Transform* home = nullptr;
    for (auto& [id, stock] : stock_) {
        // Entries before nextGiven have been through Take already. With five given and nextGiven
        // at 3, only entries 3 and 4 move to waiting.
        for (std::size_t i = stock.nextGiven; i < stock.given.size(); ++i) {
            engine::GameObject* copy = stock.given[i].get();
            if (!copy || copy->destroyPending()) continue;
            if (!home) home = Home();
            copy->transform()->SetParent(home, false);
            stock.waiting.push_back(std::move(stock.given[i]));
        }
        stock.given.clear();
        stock.nextGiven = 0;
    }
}

std::vector<engine::GameObject*> BoardPool::Prepare(const engine::GameObject* original, int count) {
    std::vector<engine::GameObject*> copies;
    if (!engine::IsAlive(original) || count <= 0) return copies;
    engine::Transform* home = Home();
    Stock& stock = stock_[original->GetInstanceID()];
    for (int i = 0; i < count; ++i) {
        copies.push_back(engine::Instantiate(original, home));
        stock.made.emplace_back(copies.back());
    }
    return copies;
}

void BoardPool::Clear() {
    KeepOnly({});
}

void BoardPool::KeepOnly(const std::vector<const engine::GameObject*>& originals) {
    for (auto it = stock_.begin(); it != stock_.end();) {
        const int id = it->first;
        const bool keep = std::any_of(originals.begin(), originals.end(), [id](const engine::GameObject* o) {
            return o && o->GetInstanceID() == id;
        });
        if (keep) {
            ++it;
            continue;
        }
        Stock& stock = it->second;
        for (std::size_t i = stock.nextGiven; i < stock.given.size(); ++i) Discard(stock.given[i].get());
        for (auto& copy : stock.waiting) Discard(copy.get());
        for (auto& copy : stock.made) Discard(copy.get());
        it = stock_.erase(it);
    }
}

int BoardPool::Kept(const engine::GameObject* original) const {
    if (!original) return 0;
    auto it = stock_.find(original->GetInstanceID());
    if (it == stock_.end()) return 0;
    const Stock& stock = it->second;
    auto live = [](const engine::Handle<engine::GameObject>& copy) {
        return copy && !copy->destroyPending();
    };
    int n = int(std::count_if(stock.waiting.begin(), stock.waiting.end(), live)) +
            int(std::count_if(stock.made.begin(), stock.made.end(), live));
    for (std::size_t i = stock.nextGiven; i < stock.given.size(); ++i) n += live(stock.given[i]) ? 1 : 0;
    return n;
}

engine::Transform* BoardPool::Home() {
    if (engine::GameObject* home = home_.get()) return home->transform();
    // The parent is read only at this point, so a later SetHome does not move a home that already
    // exists.
    engine::GameObject* home = engine::GameObject::Create("BoardPool", homeParent_.get());
    home->SetActive(false);
    home_ = home;
    return home->transform();
}

void BoardPool::Discard(engine::GameObject* copy) {
    // KeepOnly also passes copies that have died since, and they end here.
    if (!engine::IsAlive(copy)) return;
    // Out of sight at once; gone at the end of the frame.
    copy->SetActive(false);
    engine::Destroy(copy);
}

}  // namespace Zest
