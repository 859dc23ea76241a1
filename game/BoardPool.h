#pragma once
// Copies of the board's templates (boxes, balls) kept from one board to the next, so that a new board
// reuses the objects of the last one instead of copying its templates again. A copy given back stays
// live where it was put (at the scene's root) until the board being built has taken what it needs
// (Settle); the rest then waits inactive under the pool's own object. A copy given back gets a new
// identity (its root object and transform; its components renew their own), so nothing that held on
// to it - a handle, a tween, a routine - reaches it again; taken again, it is put back as Instantiate
// made it (placement, switches) and its components reset their own fields.
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Zest {

class BoardPool {
public:
    BoardPool() = default;
    // A copied controller's pool starts empty: the kept copies belong to the original's.
    BoardPool(const BoardPool&) {}
    BoardPool& operator=(const BoardPool&) = delete;

    // The inactive object that holds the waiting copies (made when first needed).
    void SetHome(engine::Transform* parent) { homeParent_ = parent; }

    // A copy of the template under `parent` as Instantiate(original, parent) gives one: a kept copy when
    // there is one, else a new one. reused is true for a copy from an earlier board, whose components
    // must reset their own fields; a copy made ahead wakes as a new one.
    engine::GameObject* Take(const engine::GameObject* original, engine::Transform* parent, bool& reused);
    // Keeps a copy of `original` for a later Take; it leaves its parent at once.
    void Give(engine::GameObject* copy, const engine::GameObject* original);
    // The copies given back and not taken again since wait inactive.
    void Settle();
    // Copies of the template made ahead, waiting inactive until taken (they wake as they are); the copies
    // made.
    std::vector<engine::GameObject*> Prepare(const engine::GameObject* original, int count);
    // Destroys the kept copies of every template but these; of all of them.
    void KeepOnly(const std::vector<const engine::GameObject*>& originals);
    void Clear();

    // Kept copies of the template still alive (given back or waiting).
    int Kept(const engine::GameObject* original) const;

private:
    struct Stock {
        // Live, at the scene's root, taken in the order given (the new board's first box is the old
        // one's first); those before `nextGiven` are taken.
        std::vector<engine::Handle<engine::GameObject>> given;
        std::size_t nextGiven = 0;
        std::vector<engine::Handle<engine::GameObject>> waiting;  // inactive, under the home
        // Made ahead and never given out: as Instantiate made them, so nothing to put back.
        std::vector<engine::Handle<engine::GameObject>> made;
    };
    // A kept copy made ready, or none when the handle's copy cannot be reused.
    engine::GameObject* Reuse(const engine::Handle<engine::GameObject>& kept,
                              const engine::GameObject* original, engine::Transform* parent);
    // The last of the list that is still alive, taken off it; none when none is.
    static engine::GameObject* PopLive(std::vector<engine::Handle<engine::GameObject>>& list);
    engine::Transform* Home();
    static void Discard(engine::GameObject* copy);

    std::unordered_map<int, Stock> stock_;  // by the template's instance id
    engine::Handle<engine::Transform> homeParent_;
    engine::Handle<engine::GameObject> home_;
};

}  // namespace Zest
