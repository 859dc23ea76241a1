// The desktop icon is the game's own art: the background, and the classic balls in a glass tube.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/art/Palette.h"
#include "support/PixelMatch.h"
#include "support/TempDataFolder.h"
#include "tools/iconmaker/AppIcon.h"

namespace {

using app::art::Palette;
using engine::Color;
using tools::iconmaker::AppIcon;

// Straight colour of a pixel of an image surface, at a point of the unit square.
Color PixelAt(cairo_surface_t* surface, engine::Vector2 at) {
    const int size = cairo_image_surface_get_width(surface);
    const int x = std::min(size - 1, int(at.x * float(size))),
              y = std::min(size - 1, int(at.y * float(size)));
    cairo_surface_flush(surface);
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    const float a = float(p >> 24) / 255;
    if (a == 0) return Color(0, 0, 0, 0);
    auto channel = [&](int shift) { return float((p >> shift) & 0xFF) / 255 / a; };
    return Color(channel(16), channel(8), channel(0), a);
}

TEST(AppIcon, EverySizeShowsTheBallsInTheirColoursOnTheBackground) {
    testsupport::TempDataFolder tmp("icon");
    for (int size : AppIcon::Sizes) {
        SCOPED_TRACE(size);
        const std::string file = (tmp / (std::to_string(size) + ".png")).string();
        std::string error;
        ASSERT_TRUE(AppIcon::WritePng(file, size, &error)) << error;
        cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(png), size);
        EXPECT_EQ(cairo_image_surface_get_height(png), size);

        // Transparent corners round the tile; the background's gradient at its top and bottom.
        EXPECT_EQ(PixelAt(png, {0, 0}).a, 0);
        EXPECT_EQ(PixelAt(png, {0.999f, 0.999f}).a, 0);
        EXPECT_TRUE(testsupport::ColorNear(PixelAt(png, {0.3f, 0.06f}), Palette::BackgroundTop, 0.03f));
        EXPECT_TRUE(testsupport::ColorNear(PixelAt(png, {0.3f, 0.94f}), Palette::BackgroundBottom, 0.03f));
        for (int slot = 0; slot < AppIcon::Balls; ++slot) {
            const Color want = Palette::Classic[size_t(AppIcon::BallIds[size_t(slot)])];
            EXPECT_TRUE(testsupport::ColorNear(PixelAt(png, AppIcon::BallColorPoint(slot)), want, 0.08f))
                << "slot " << slot;
        }
        cairo_surface_destroy(png);
    }
}

}  // namespace
