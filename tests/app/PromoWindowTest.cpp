// The real program in a window under Xvfb, pointed at the local promotion service and played to the win
// screen: the promotion button's video square shows the test clip's colours in the clip's order.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppRun.h"
#include "servers/promoserver/PromoServer.h"

namespace {

namespace fs = std::filesystem;

// Where a screenshot shows a square of one pure colour (the clip fills the button's video square), its
// name; "" when there is none. Scattered pixels of that colour elsewhere do not count.
std::string SquareColour(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return "";
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const char* names[] = {"red", "green", "blue"};
    std::string found;
    for (int c = 0; c < 3 && found.empty(); ++c) {
        int count = 0, x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                const Uint8* p = row + x * 4;
                bool match = true;
                for (int k = 0; k < 3; ++k) match = match && (k == c ? p[k] > 215 : p[k] < 40);
                if (!match) continue;
                ++count;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        if (count < 900) continue;
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        const bool square = std::abs(w - h) <= std::max(w, h) / 8;
        if (square && count >= w * h * 8 / 10) found = names[c];
    }
    SDL_FreeSurface(s);
    return found;
}

TEST(PromoWindow, TheClipsColoursFollowEachOtherInTheButtonsVideoSquare) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    apptest::AppRunFolder tmp{"promowindow"};
    const fs::path videos = tmp / "videos";
    fs::create_directories(videos);
    // 0.7 s each of red, green and blue.
    const std::string make =
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i color=c=red:s=128x128:d=0.7:r=30 -f lavfi -i "
        "color=c=lime:s=128x128:d=0.7:r=30 -f lavfi -i color=c=blue:s=128x128:d=0.7:r=30 -filter_complex "
        "'[0][1][2]concat=n=3:v=1' -c:v libx264 -pix_fmt yuv420p '" +
        (videos / "rgb.mp4").string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    promoserver::PromoServerOptions options;
    options.videosFolder = videos.string();
    options.firstTimeVideosInCache = 1;
    promoserver::PromoServer server(options);
    ASSERT_TRUE(server.Start());

    // A level whose win goes straight to the promotion (every other one shows the skin progress).
    tmp.SaveInt("GAME_TRACK_LEVELS_PLAYED_TO_SHOW_UNLOCK_SHOP_ITEM", 1);

    // A screenshot every tenth frame over the run; the run ends when the next level starts.
    const fs::path shots = tmp / "shots";
    fs::create_directories(shots);
    std::string args;
    std::vector<std::string> files;
    for (int frame = 60; frame <= 1500; frame += 10) {
        files.push_back((shots / (std::to_string(frame) + ".png")).string());
        args += " --screenshot '" + files.back() + "' --screenshot-at " + std::to_string(frame);
    }
    const std::string run =
        std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1600x24' ") + BALLSORT_EXE +
        " --autoplay 1 --ads fill=0 --online --frames 1500 --promo-url '" + server.ApiUrl() +
        "' --data-dir '" + tmp.data().string() + "'" + args + " >'" + (tmp / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_GE(server.Count("video"), 1);

    std::vector<std::string> seen;
    for (const auto& file : files) {
        if (!fs::exists(file)) continue;
        const std::string colour = SquareColour(file);
        if (!colour.empty() && (seen.empty() || seen.back() != colour)) seen.push_back(colour);
    }
    std::string text;
    for (const auto& c : seen) text += c + " ";
    ASSERT_GE(seen.size(), 3u) << text;
    // The clip from its start, in its order (later turns may fall between two screenshots).
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3),
              (std::vector<std::string>{"red", "green", "blue"}))
        << text;
}

}  // namespace
