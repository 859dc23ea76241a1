/*
 * Hangs a square 12 units below the button's top edge and puts the frame image, the player and the
 * view on that one object. The view comes last, so both are there when it is added.
 */
#include "app/scene/CrossPromoViewBuilder.h"

#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"

namespace app::scene {

Zest::CrossPromo::Canvas::SquareFormat* BuildCrossPromoView(engine::RectTransform* button) {
    engine::RectTransform* square = MakeRect("squareFormatVideo", button, {0.5f, 1}, {0.5f, 1}, {0, -12},
                                             {CrossPromoVideoSide, CrossPromoVideoSide});
    auto* frames = square->gameObject()->AddComponent<engine::RawImage>();
    // Taps go to the button around it.
    frames->raycastTarget = false;
    square->gameObject()->AddComponent<engine::VideoPlayer>();
    return square->gameObject()->AddComponent<Zest::CrossPromo::Canvas::SquareFormat>();
}

}  // namespace app::scene
