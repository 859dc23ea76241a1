#pragma once
// Draws the interface: every enabled root canvas, depth first in sibling order, with the opacity of
// canvas groups applied. World-space canvases are drawn after the world through their camera (order
// 50), overlay canvases over it by sorting order (order 100). Canvases list themselves here while
// enabled, so a frame scans no scene and allocates nothing.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Matrix4x4.h"
#include "engine/ui/CanvasPainter.h"

namespace engine {

class Canvas;
class Renderer;
class Transform;

class InterfacePass : public Service {
public:
    static constexpr int WorldCanvasOrder = 50;

    InterfacePass();
    ~InterfacePass() override;
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // Enabled root canvases in drawing order: world space, then overlay, each by sorting order, then
    // by when they were enabled. Input goes the other way round.
    const std::vector<Canvas*>& OrderedCanvases();
    // Fits the overlay canvases to the output.
    void RefreshCanvases();

    void DrawWorldCanvases(Renderer& renderer);
    void DrawOverlayCanvases(Renderer& renderer);

private:
    // Adds the passes once the renderer is up.
    void Attach();
    void DrawCanvases(Renderer& renderer, bool worldSpace);
    void DrawTree(Transform* t, const Matrix4x4& parent, float alpha);

    Engine* engine_ = nullptr;
    int systemId_ = 0;
    Renderer* attached_ = nullptr;
    int worldPassId_ = 0, overlayPassId_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> ordered_;
    CanvasPainter painter_;
};

}  // namespace engine
