/*
 * Checks the program from its command line: two tests run it inside the test process through
 * AppRunFolder and RunApp, the other two start the real executable through the shell. A run that
 * should succeed gets a data folder of its own and leaves its screenshot in the same temporary
 * folder. The tests then look at the exit code, the size or single pixels of the picture, or the
 * printed text. Pixels are compared with the palette within a tolerance, so slight blending
 * differences do not fail them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "support/PixelMatch.h"
#include "support/Png.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppRun.h"
#include "app/AppOptions.h"
#include "app/art/Palette.h"
#include "app/scene/GameSceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using app::art::Palette;
using engine::Color;
using testsupport::PngPixel;

::testing::AssertionResult Near(Color got, Color want, float tolerance = 0.06f) {
    return testsupport::ColorNear(got, want, tolerance);
}

using testsupport::Over;

using apptest::RunApp;

TEST(AppShell, HeadlessScreenshotShowsTheLoadingScreen) {
    engine::Log::SetEchoToStderr(false);
    apptest::AppRunFolder tmp;
    std::string shot = (tmp / "loading.png").string();
    std::string early = (tmp / "early.png").string();
    // Each --screenshot-at belongs to the --screenshot before it: early.png at frame 30,
    // loading.png at frame 60.
    ASSERT_EQ(tmp.Run({"--headless", "--frames", "60", "--screenshot", early, "--screenshot-at", "30",
                       "--screenshot", shot, "--screenshot-at", "60"}),
              0);
    ASSERT_TRUE(fs::exists(shot));
    ASSERT_TRUE(fs::exists(early));
    // 540 x 1170: the canvas is the 1080-wide reference at half scale. The progress bar is 720 x 44 units
    // centred 360 units above the bottom: pixels x 90..450, row 990. After one second it is past a
    // third and not yet full.
    EXPECT_TRUE(Near(PngPixel(shot, 100, 990), Palette::PrimaryButton));
    // The track is translucent, so its expected colour is the glass fill laid over the gradient at
    // that height: row 990 of 1170 is about 0.85 of the way down.
    Color track =
        Over(Palette::TubeGlassFill, Palette::Mix(Palette::BackgroundTop, Palette::BackgroundBottom, 0.85f));
    EXPECT_TRUE(Near(PngPixel(shot, 440, 990), track, 0.08f));
    // The bar grew between the two screenshots.
    EXPECT_FALSE(Near(PngPixel(early, 250, 990), Palette::PrimaryButton));
    // Column 250 lies (250 - 90) / 360, or 44 percent, along the bar: still empty at frame 30 and
    // filled by frame 60.
    EXPECT_TRUE(Near(PngPixel(shot, 250, 990), Palette::PrimaryButton));
    // The background gradient at the top.
    EXPECT_TRUE(Near(PngPixel(shot, 10, 5), Palette::BackgroundTop));
}

TEST(AppShell, CommandLineErrorsAndSize) {
    engine::Log::SetEchoToStderr(false);
    apptest::AppRunFolder tmp;
    // A size without a height and a negative frame count must both give a non-zero exit code.
    EXPECT_NE(RunApp({"--size", "12x", "--headless"}), 0);
    EXPECT_NE(RunApp({"--frames", "-3", "--headless"}), 0);
    std::string shot = (tmp / "small.png").string();
    ASSERT_EQ(tmp.Run({"--headless", "--size", "360x780", "--frames", "2", "--screenshot", shot}), 0);
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 360);
    EXPECT_EQ(s->h, 780);
    SDL_FreeSurface(s);
}

TEST(AppShell, WindowOpensUnderXvfbAndWritesAScreenshot) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    apptest::AppRunFolder tmp;
    std::string shot = (tmp / "window.png").string();
    // The display libraries keep a few allocations to the end: leak checks belong to the headless tests.
    std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1600x24' ") +
                      BALLSORT_EXE + " --frames 30 --data-dir '" + tmp.data().string() + "' --screenshot '" +
                      shot + "' >'" + (tmp / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_TRUE(Near(PngPixel(shot, 10, 5), Palette::BackgroundTop));
}

TEST(AppShell, WindowModeWithoutADisplayNamesHeadless) {
    apptest::AppRunFolder tmp;
    std::string out = (tmp / "out.txt").string();
    // Both display variables are removed and SDL is held to X11, so that no window can open even
    // when the test runs on a desktop.
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + BALLSORT_EXE +
                      " --data-dir '" + tmp.data().string() + "' >'" + out + "' 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    std::string text;
    if (FILE* f = std::fopen(out.c_str(), "r")) {
        char buf[4096];
        // Only the first 4096 bytes are read, so the hint has to come early in the output.
        size_t n = std::fread(buf, 1, sizeof buf, f);
        text.assign(buf, n);
        std::fclose(f);
    }
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

}  // namespace
