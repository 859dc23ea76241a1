#pragma once
// The chest bonus's pictures: a closed chest, the chest thrown open with coins inside, and the burst of
// light behind an opened chest. Square, painted at the size shown and kept in the bounded ShownArtCache.
#include <memory>

#include "app/art/Palette.h"
#include "engine/core/Math.h"

typedef struct _cairo cairo_t;

namespace engine {
class Texture;
}

namespace app::art {

class ChestArt {
public:
    // Wood in the brown of the palette, bands and lock in the coins' gold.
    static constexpr engine::Color Wood = Palette::Classic[9];
    static constexpr engine::Color WoodDark = Palette::Darken(Palette::Classic[9], 0.35f);
    static constexpr engine::Color WoodLight = Palette::Lighten(Palette::Classic[9], 0.18f);
    static constexpr engine::Color Band = Palette::Coins;
    static constexpr engine::Color BandShade = Palette::CoinsShade;

    // Where the closed chest's body shows its flat wood, in the unit square (origin top left): between
    // the left band and the lock plate, under the lid.
    static constexpr engine::Vector2 ClosedWoodPoint{0.34f, 0.7f};

    static std::shared_ptr<engine::Texture> ClosedChest(int pixelSize);
    static std::shared_ptr<engine::Texture> OpenChest(int pixelSize);
    static std::shared_ptr<engine::Texture> Burst(int pixelSize);

    // Paint into the unit square of the context's user space.
    static void PaintClosedChest(cairo_t* cr);
    static void PaintOpenChest(cairo_t* cr);
    static void PaintBurst(cairo_t* cr);
};

}  // namespace app::art
