#pragma once
// Keeps the playing button row even: while the row's two end buttons show (the level is being played),
// the buttons shown between them share the room evenly, so one taken away (the extra tube once used)
// leaves no gap.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace app::scene {

class PlayRowSpacing : public engine::Script<PlayRowSpacing> {
public:
    // Left to right; the first and the last are the row's ends.
    std::vector<engine::Handle<engine::RectTransform>> buttons;
    // The ends' distance from the middle, in reference units.
    float halfWidth = 0;

    void LateUpdate() override;
};

}  // namespace app::scene
