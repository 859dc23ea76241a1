/*
 * Switches the scaler between matching width and height, writing only on a change.
 */
#include "app/scene/FitCanvas.h"

#include "engine/input/OutputSize.h"

namespace app::scene {

void FitCanvas::Fit() {
    if (!scaler) return;
    const engine::Vector2 size = engine::detail::OutputSize();
    // Compares aspects without dividing: 1920 x 1080 gives 3686400 > 1166400, so height is
    // matched.
    const float match = size.x * 1920 > size.y * 1080 ? 1.0f : 0.0f;
    if (scaler->matchWidthOrHeight != match) scaler->matchWidthOrHeight = match;
}

}  // namespace app::scene
