#pragma once
// A small sprite turned about its centre on nearest texels, into the box that holds it: the same
// pixels as SDL's software renderer makes for a turned copy (the same box, the same fixed-point
// walk), but without the surfaces SDL allocates, clears and frees for every copy; where the frame's
// pixels can be reached, blended straight onto them, only where the sprite covers.
#include <cstdint>
#include <vector>

namespace engine {

class TurnedSprite {
public:
    // Where the turned w x h sprite lies, relative to its unturned top left corner.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // Whether the turn can be made here: SDL takes other paths for quarter turns.
    static bool Turnable(double angle);
    // The box of a w x h sprite turned by `angle` degrees (clockwise on screen) about its centre.
    static Box Layout(int w, int h, double angle);
    // Turns `texels` (w x h, 32 bits each, `pitch` in pixels) into `out` (box.w x box.h, `outPitch` in
    // pixels), which must hold the box.
    static void Turn(const std::uint32_t* texels, int w, int h, int pitch, double angle, const Box& box,
                     std::uint32_t* out, int outPitch);
    // The same turn blended straight onto a frame of 32-bit pixels in the sprite's channel order
    // (`framePitch` in pixels), as SDL blends a turned copy: the box's top left at (x0, y0), drawing
    // only inside `clip` (frame pixels, within the frame).
    static void Blend(const std::uint32_t* texels, int w, int h, int pitch, double angle, const Box& box,
                      std::uint32_t* frame, int framePitch, int x0, int y0, const Box& clip);
};

}  // namespace engine
