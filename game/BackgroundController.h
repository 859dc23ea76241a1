#pragma once
// Placeholder the game flow calls between levels; the background keeps one look for now.
#include "engine/core/Component.h"

namespace Zest {

class BackgroundController : public engine::Script<BackgroundController> {
public:
    void NextColor() {}
    void SetBackground() {}
};

}  // namespace Zest
