/*
 * Makes images whose art is painted later, at the pixel size they are shown. AddShownArt attaches
 * a painter to an image, and the other functions make painters: closures that take a width and
 * height and return a texture, or null when nothing can be drawn. Boxes, buttons and icons are
 * cached under a key built from whatever changes their pixels.
 */
#include "app/scene/ShownImages.h"

#include <cairo.h>
#include <algorithm>

#include "app/art/ShopArt.h"
#include "app/art/ShownArtCache.h"
#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"

namespace app::scene {

using namespace engine;

// The image starts without a sprite. Its colour is the tint if drawing is possible and the
// fallback if not, and the component beside it keeps both along with the painter.
Image* AddShownArt(RectTransform* rt, ShownPainter paint, Color fallback, bool raycastTarget, Color tint) {
    Image* image = AddImage(rt, nullptr, CanDraw() ? tint : fallback, raycastTarget);
    auto* art = rt->gameObject()->AddComponent<Zest::ShownArt>();
    art->fallback = fallback;
    art->tint = tint;
    art->paint = std::move(paint);
    return image;
}

// For a 220 by 120 track with radius 60 shown at 330 by 180, the radius becomes 60 * 180 / 120 =
// 90. Shown only 40 wide, it is capped at 20. The height in size must not be zero.
ShownPainter ShownRoundedBox(Vector2 size, float radius, Color color) {
    return [size, radius, color](int width, int height) -> std::shared_ptr<Texture> {
        if (!CanDraw()) return nullptr;
        // The radius follows the height (a bar's fill keeps its round ends at any length), never more
        // than the box allows.
        const float r = std::min(radius * float(height) / size.y, std::min(width, height) / 2.0f);
        // The radius is keyed in tenths of a pixel and the colour in steps of 255, so requests
        // that differ by less may share a texture. A new input to the drawing must be added here
        // too.
        const std::string key = "shown rounded box " + std::to_string(width) + "x" + std::to_string(height) +
                                " " + std::to_string(int(r * 10)) + " " + std::to_string(int(color.r * 255)) +
                                "," + std::to_string(int(color.g * 255)) + "," +
                                std::to_string(int(color.b * 255)) + "," + std::to_string(int(color.a * 255));
        return art::ShownArtCache::Fetch(key, [=] {
            return Texture::FromCairo(width, height, [=](cairo_t* cr) {
                CairoArt::RoundedRectangle(cr, {0, 0, float(width), float(height)}, r);
                CairoArt::Fill(cr, color);
            });
        });
    };
}

ShownPainter ShownButton(art::ButtonStyle style) {
    return [style](int width, int height) -> std::shared_ptr<Texture> {
        if (!CanDraw()) return nullptr;
        const std::string key = "shown button " + std::to_string(int(style)) + " " + std::to_string(width) +
                                "x" + std::to_string(height);
        return art::ShownArtCache::Fetch(key, [=] {
            return Texture::FromCairo(width, height,
                                      [=](cairo_t* cr) { art::UiArt::DrawButton(cr, style, width, height); });
        });
    };
}

ShownPainter ShownIcon(art::IconKind kind, Color color) {
    return [kind, color](int width, int height) -> std::shared_ptr<Texture> {
        if (!CanDraw()) return nullptr;
        // The key uses the smaller side, so boxes of 120 by 90 and 90 by 90 share one icon.
        const int px = std::min(width, height);
        const std::string key = "shown icon " + std::to_string(int(kind)) + " " + std::to_string(px) + " " +
                                std::to_string(int(color.r * 255)) + "," +
                                std::to_string(int(color.g * 255)) + "," +
                                std::to_string(int(color.b * 255)) + "," + std::to_string(int(color.a * 255));
        return art::ShownArtCache::Fetch(key, [=] {
            return Texture::FromCairo(px, px, [=](cairo_t* cr) {
                // Scales the drawing so that one unit covers the whole texture; the icon's
                // coordinates are fractions of its side.
                cairo_scale(cr, px, px);
                art::UiArt::PaintIcon(cr, kind, color);
            });
        });
    };
}

ShownPainter ShownSquare(std::shared_ptr<Texture> (*paint)(int)) {
    return [paint](int width, int height) -> std::shared_ptr<Texture> {
        return CanDraw() ? paint(std::min(width, height)) : nullptr;
    };
}

// Passes both sides on, as a skin's picture is wider than it is tall and must not be squared.
ShownPainter ShownSkinPicture(int skin) {
    return [skin](int width, int height) -> std::shared_ptr<Texture> {
        return CanDraw() ? art::ShopArt::SkinPicture(skin, width, height) : nullptr;
    };
}

}  // namespace app::scene
