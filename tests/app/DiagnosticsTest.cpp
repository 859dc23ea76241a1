// `ballsort --diagnostics`: the publisher layer without the game, its developer screens on screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "support/Png.h"
#include "tests/app/AppRun.h"

namespace {

using engine::Color;
using testsupport::PngPixel;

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
