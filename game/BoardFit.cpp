#include "game/BoardFit.h"

#include <algorithm>

#include "game/BoxController.h"
#include "game/CameraController.h"
#include "game/GameCanvas.h"

namespace Zest {

engine::Routine BoardFit::Run(engine::Handle<engine::GridLayoutGroup> grid,
                              std::function<std::vector<BoxController*>()> boxes) {
    if (grid) grid->SetEnabled(true);
    co_await engine::WaitForSeconds(0.5f);
    const std::vector<BoxController*> live = boxes();
    // An empty board has nothing to fit.
    if (!live.empty()) {
        float leftEdge = live.front()->transform()->position().x, rightEdge = leftEdge;
        for (BoxController* box : live) {
            leftEdge = std::min(leftEdge, box->transform()->position().x);
            rightEdge = std::max(rightEdge, box->transform()->position().x);
        }
        // A board-only scene may have neither.
        if (CameraController* camera = CameraController::SharedInstance.get())
            camera->SetZoomForOrthographicCamera(leftEdge, rightEdge, int(live.size()));
        if (GameCanvas* canvas = GameCanvas::SharedInstance()) canvas->SetupGrid(int(live.size()));
    }
    co_await engine::WaitForSeconds(0.5f);
    if (grid) grid->SetEnabled(false);
}

}  // namespace Zest
