#pragma once
// The square promotion video inside the win screen's promotion button: a raw image for the frames and
// the video player, under the view that drives them.
#include "engine/ui/RectTransform.h"
#include "zest/crosspromo/canvas/SquareFormat.h"

namespace app::scene {

// The square's side in reference pixels, at the top of the button above the game's name.
constexpr float CrossPromoVideoSide = 180;

Zest::CrossPromo::Canvas::SquareFormat* BuildCrossPromoView(engine::RectTransform* button);

}  // namespace app::scene
