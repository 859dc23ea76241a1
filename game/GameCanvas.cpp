/*
 * Sets horizontal spacing from the screen's height-to-width ratio and vertical spacing from the
 * item count.
 */
#include "game/GameCanvas.h"

namespace Zest {

void GameCanvas::SetupGrid(int numberOfItems) {
    const float ratio = float(gameCamera->pixelHeight()) / float(gameCamera->pixelWidth());
    float horizontal = 0;
    // A 1080 by 1920 screen gives about 1.78, hence 0.6.
    if (ratio > 2.0f)
        horizontal = 0.4f;
    else if (ratio > 1.5f)
        horizontal = 0.6f;
    else if (ratio > 1.2f)
        horizontal = 0.8f;
    const float vertical = numberOfItems < 9 ? 3.0f : 2.4f;
    grid->spacing = {horizontal, vertical};
}

}  // namespace Zest
