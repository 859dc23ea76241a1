#pragma once
// The program's icon for desktop menus: one glass tube holding four balls of the classic skin on the
// game's background, drawn with the game's own tube and ball art so that it looks like the board.
#include <array>
#include <string>

#include "engine/core/Math.h"

typedef struct _cairo cairo_t;

namespace tools::iconmaker {

class AppIcon {
public:
    static constexpr std::array<int, 4> Sizes = {64, 128, 256, 512};
    static constexpr int Balls = 4;
    // Ball ids of the classic skin, bottom to top.
    static constexpr std::array<int, Balls> BallIds = {0, 1, 2, 3};

    // Paints the icon into the unit square of the context's user space (scale it to the size first).
    static void Paint(cairo_t* cr);
    // Where ball `slot` (0 at the bottom) shows its own colour unshaded, in the unit square.
    static engine::Vector2 BallColorPoint(int slot);
    // Writes the icon as a square PNG of `size` pixels; false with the reason in `error`.
    static bool WritePng(const std::string& file, int size, std::string* error);
};

}  // namespace tools::iconmaker
