#pragma once
// Ball sprites drawn with cairo: a glossy sphere in the look's theme, with its mark on top.
//
// The texture is square; the ball is centred and its radius is at most `Radius` of the side, so the
// corners stay transparent. Drawn at `pixelSize` and shown with pixelsPerUnit = pixelSize, a ball is a
// 1-unit sprite (templates scale it to 0.8). Every look shows its own colour, unshaded, at
// `ColorSamplePoint`: screenshot checks can read a ball's colour there.
#include <memory>

#include "app/art/BallLook.h"
#include "engine/core/Math.h"

typedef struct _cairo cairo_t;

namespace engine {
class Texture;
}

namespace app::art {

class BallArt {
public:
    static constexpr float Radius = 0.46f;  // of the texture's side
    // Fraction of the texture, from its top left corner.
    static constexpr engine::Vector2 ColorSamplePoint{0.24f, 0.5f};

    // Drawn once per look and size for the running engine; none without a renderer.
    static std::shared_ptr<engine::Texture> Draw(const BallLook& look, int pixelSize);
    // Paints the look into the unit square of the context's user space (scale it to the size first).
    static void Paint(cairo_t* cr, const BallLook& look);

    // Only the look's mark (its shape or numeral, in its accent, with the soft shadow), on a clear square
    // the ball's size: laid over a ball of any theme. None for a look without a mark.
    static std::shared_ptr<engine::Texture> DrawMark(const BallLook& look, int pixelSize);

    // The soft halo drawn behind a lifted ball: warm white at the middle, fading out to the square's edge.
    static std::shared_ptr<engine::Texture> DrawGlow(int pixelSize);
    static void PaintGlow(cairo_t* cr);
};

}  // namespace app::art
