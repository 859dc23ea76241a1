#pragma once
// The glass tube, drawn in four parts so that it stretches to any capacity without distortion.
//
// In a box's local space (world units, y up), with a tube `Width` wide:
//   Bottom     sprite at the box origin, pivot bottom centre: the rounded end, BottomHeight tall.
//              Not stretched. Its round matches slot 0 when BallStartY = BottomHeight.
//   Body       sprite on the pipe transform at (0, BottomHeight, 0), pivot bottom centre, 1 unit
//              tall: its rows are all alike, so the pipe's local y scale (BallDistance x capacity)
//              stretches it cleanly.
//   Highlight  the glass's soft light stripe, a second sprite on the pipe like Body but drawn in
//              front of the balls.
//   Rim        the lip round the open top, pivot centre, kept at the pipe's top by TubeRim (it must
//              not be a child of the stretched pipe). Drawn in front of the balls.
// Sprite() fills in pixelsPerUnit and the pivot, so each part shows at its world size as is.
#include <memory>

#include "engine/render/Sprite.h"

typedef struct _cairo cairo_t;

namespace engine {
class Texture;
}

namespace app::art {

class TubeArt {
public:
    enum class Part { Body, Bottom, Rim, Highlight };

    // World units.
    static constexpr float Width = 1.0f;
    static constexpr float Wall = 0.04f;  // glass wall thickness
    static constexpr float BottomHeight = Width / 2;
    static constexpr float RimWidth = 1.12f;
    static constexpr float RimHeight = 0.14f;

    // One part drawn at this many texture pixels per world unit; cached.
    static std::shared_ptr<engine::Texture> Draw(Part part, int pixelsPerUnit);
    // The part as a sprite placed as described above.
    static engine::Sprite Sprite(Part part, int pixelsPerUnit);
    // Paints the part in world units from its top left corner into the context's user space (scale it
    // by pixels per unit first), for art drawn outside the engine (the icon).
    static void Paint(cairo_t* cr, Part part);
};

}  // namespace app::art
