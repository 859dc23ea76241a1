#pragma once
// Draws the interface: every enabled root canvas, depth first in sibling order, with the opacity of
// canvas groups applied. World-space canvases are drawn after the world through their camera (order
// 50), overlay canvases over it by sorting order (order 100; those from Canvas::AboveDeveloperScreens on
// after the developer screens, order 310). Canvases list themselves here while
// enabled, so a frame scans no scene and allocates nothing.
//
// An overlay canvas is kept as a retained layer (see CanvasLayer): drawn once, redrawn where its
// elements change. Caching off, every canvas is drawn directly, which gives the same frame.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Matrix4x4.h"
#include "engine/ui/CanvasLayer.h"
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
    // The overlay canvases from Canvas::AboveDeveloperScreens on, drawn after the developer screens.
    void DrawTopCanvases(Renderer& renderer);

    // Retained layers for overlay canvases on a software renderer; off draws every canvas directly each
    // frame (as an accelerated renderer always does).
    bool caching = true;
    // At most this many canvases are kept as layers (each holds two output-sized drawings); the others
    // are drawn directly.
    int maxLayers = 6;
    int layerCount() const { return int(layers_.size()); }
    // The layer kept for a canvas, or none (tests).
    const CanvasLayer* LayerOf(const Canvas* canvas) const;

private:
    // Adds the passes once the renderer is up.
    void Attach();
    // What one pass draws: the world-space canvases, the overlay ones under the developer screens, or
    // those over them.
    enum class Band { Overlay = 0, World = 1, Top = 2 };
    static bool InBand(const Canvas* c, Band band);
    void DrawCanvases(Renderer& renderer, Band band);
    void DrawCanvas(Renderer& renderer, Canvas* c, bool worldSpace,
                    std::vector<CanvasLayer::Element>& elements);
    // The fingerprint of the world-space or the overlay canvases as they would be drawn now; what it
    // gathers is drawn right after it in the same frame.
    bool HashState(Renderer& renderer, Band band, StateHash& h);
    void Collect(Transform* t, const Matrix4x4& parent, float alpha, std::vector<CanvasLayer::Element>& out);
    void DrawDirect(const std::vector<CanvasLayer::Element>& elements);
    CanvasLayer* LayerFor(Canvas* canvas);
    void DropUnused();
    // The render target the layers draw their changed regions in, at the output's size; none when it
    // cannot be made.
    Texture* LayerTarget(Renderer& renderer);

    Engine* engine_ = nullptr;
    int systemId_ = 0;
    Renderer* attached_ = nullptr;
    int worldPassId_ = 0, overlayPassId_ = 0, topPassId_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> ordered_;
    CanvasPainter painter_;
    std::vector<CanvasLayer::Element> elements_;
    struct Prepared {
        Canvas* canvas = nullptr;
        std::vector<CanvasLayer::Element> elements;
    };
    // Gathered by HashState, per band, for the renderer's state serial.
    std::vector<Prepared> prepared_[3];
    std::size_t preparedCount_[3] = {0, 0, 0};
    std::uint64_t preparedSerial_[3] = {0, 0, 0};
    std::vector<std::pair<Canvas*, std::unique_ptr<CanvasLayer>>> layers_;
    std::shared_ptr<Texture> layerTarget_;
    int failedWidth_ = 0, failedHeight_ = 0;  // the size a target could not be made at
};

}  // namespace engine
