// `ballsort --diagnostics`: the publisher layer without the game, its developer screens on screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "tests/app/AppRun.h"

namespace {

using engine::Color;

Color PngPixel(const std::string& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return Color(-1, -1, -1, -1);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    Color c(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
    SDL_FreeSurface(s);
    return c;
}

// The developer buttons are drawn bluish, the log's panel nearly black.
bool IsButton(Color c) {
    return c.b > 0.3f && c.b > c.r + 0.1f;
}
bool IsLog(Color c) {
    return c.r + c.g + c.b < 0.3f;
}

TEST(Diagnostics, TheRemoteConfigurationScreenSplitsByTheScreensShape) {
    engine::Log::SetEchoToStderr(false);
    struct Case {
        const char* what;
        const char* size;
        int buttonX, buttonY;  // inside the first button
        int logX, logY;        // an empty part of the log
    } cases[] = {
        {"portrait: buttons above the log", "540x1170", 270, 470, 270, 1050},
        {"landscape: buttons beside the log", "1170x540", 290, 240, 880, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::AppRunFolder folder("diagnostics");
        const std::string shot = (folder / "diagnostics.png").string();
        ASSERT_EQ(folder.Run({"--headless", "--diagnostics", "--frames", "90", "--size", c.size,
                              "--screenshot", shot}),
                  0);
        EXPECT_TRUE(IsButton(PngPixel(shot, c.buttonX, c.buttonY)));
        EXPECT_TRUE(IsLog(PngPixel(shot, c.logX, c.logY)));
        // The other half is not a button.
        EXPECT_FALSE(IsButton(PngPixel(shot, c.logX, c.logY)));
    }
}

}  // namespace
