#pragma once
// The board check after every move and the win's effects: the clear animation of each solved box, and
// the win sequence's key flight and burst before the game flow takes over.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace Zest {

class BoardViews;
class BoxController;

class BoardWin {
public:
    // What the win sequence shows, as the display offers it: the key slot the key flies to (none: no key),
    // the flight, and the burst (false when the display could not, so the board plays its own).
    struct Show {
        engine::Handle<engine::Transform> keySlot;
        std::function<engine::Routine(engine::Transform*)> keyFlight;
        std::function<bool()> burst;
        engine::Handle<engine::ParticleSystem> ownBurst;
    };

    // Every solved box plays its clear animation 0.3 s later (a routine on `host`); true when every box
    // is solved or empty.
    static bool Check(engine::Component& host, const BoardViews& views);
    static engine::Routine ClearBoxAnimation(BoxController* box);
    // After the stars: the key's flight (0.5 s, the flight, 1 s) or 1 s; the burst; 2 s; then `finish`.
    // It ends early once `alive` says the board is gone.
    static engine::Routine Celebrate(Show show, std::function<bool()> alive, std::function<void()> finish);
};

}  // namespace Zest
