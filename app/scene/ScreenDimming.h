#pragma once
// The popups' dark backdrops, so the sides beside a portrait column darken with them: on a window wider
// than the game, a popup dims the whole window, not only the column.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace app::scene {

class ScreenDimming {
public:
    static void Add(engine::Image* backdrop);
    // The darkest backdrop on screen now, as the opacity of black over the picture (0: none).
    static float Strongest();

private:
    static std::vector<engine::Handle<engine::Image>>& Backdrops();
};

}  // namespace app::scene
