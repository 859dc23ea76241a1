/*
 * Compares the camera's aspect with the last one applied on each update, and resizes the canvas
 * only when they differ.
 */
#include "game/WorldSpaceCanvasScaler.h"

namespace Zest {

void WorldSpaceCanvasScaler::Update() {
    if (!cv || !rt) return;
    engine::Camera* camera = cv->camera();
    if (!camera) return;
    const float aspect = camera->aspect();
    if (aspect == currentAspect) return;
    currentAspect = aspect;
    // orthographicSize is half the view's height: 5 at aspect 0.5 gives a canvas 5 wide and 10
    // high.
    const float height = 2 * camera->orthographicSize;
    rt->SetSizeDelta({height * aspect, height});
}

}  // namespace Zest
