#pragma once
// Placeholder the game flow calls between levels; this game has no player object to reset.
#include "engine/core/Component.h"

namespace Zest {

class PlayerController : public engine::Script<PlayerController> {
public:
    void Reset() {}
};

}  // namespace Zest
