#pragma once
// A canvas drawn once and kept in memory at the output's size: each frame only the regions whose
// elements changed are drawn again (into a render target the layers share, under a clip, and read
// back), and the layer is laid over the frame by its own code. The layer is drawn over black (its
// premultiplied colour) and over white, both kept; laying it on reads each pixel's share of the frame
// off between the two, so the rounding of SDL's blits is in it, and translucent content lands as drawing
// it straight onto the frame does. For a processor-drawn frame only (software renderer).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Matrix4x4.h"

namespace engine {

class CanvasPainter;
class Graphic;
class Renderer;
class Texture;

class CanvasLayer {
public:
    // One element of the canvas in drawing order, with what its look depends on.
    struct Element {
        Graphic* graphic = nullptr;
        Matrix4x4 matrix;
        float alpha = 1;
        std::uint64_t state = 0;
        bool known = false;  // false: the state cannot be told, drawn again each frame
        Rect bounds;         // output pixels last covered
    };

    CanvasLayer();
    ~CanvasLayer();
    CanvasLayer(const CanvasLayer&) = delete;
    CanvasLayer& operator=(const CanvasLayer&) = delete;

    // Brings the layer up to date with this frame's elements and composites it onto the frame. The
    // painter has been begun for the canvas; `target` is a render target of the output's size to draw
    // changed regions in (its pixels are not kept). False when the layer cannot be used this frame (no
    // target, or most of it changed): the caller then draws the elements directly.
    bool Draw(Renderer& renderer, CanvasPainter& painter, std::vector<Element>& elements, Texture* target);

    // Pixels held (both drawings), for the cache's bound.
    long long pixels() const;
    // How often regions were drawn again (tests, benchmarks).
    long long redraws() const { return redraws_; }

private:
    void Fit(int width, int height);
    void AddDirty(Rect r);
    void AddRegion(std::vector<Rect>& regions, Rect r) const;
    void Redraw(Renderer& renderer, CanvasPainter& painter, std::vector<Element>& elements, Texture& target);
    // Lays the kept pixels of `r` over the frame being drawn; false when the frame cannot be reached.
    bool Composite(Renderer& renderer, const Rect& r);

    std::vector<std::uint32_t> black_;  // the elements drawn over black (premultiplied ARGB)
    std::vector<std::uint32_t> white_;  // the elements drawn over white
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    int cooldown_ = 0;
    std::vector<Element> last_;
    std::vector<Rect> dirty_;
    std::vector<Rect> cover_;             // where the elements are, laid on the frame
    std::vector<std::uint32_t> scratch_;  // the frame under a region while it is composited
    long long redraws_ = 0;
};

}  // namespace engine
