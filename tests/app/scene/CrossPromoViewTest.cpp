// The promotion video inside the win screen's button, on the real scene against the local promotion
// service: the frames of a clip of known colours appear in the button's video square in their order.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/ProductInfo.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoDecoder.h"
#include "screens/WinScene.h"
#include "servers/promoserver/PromoServer.h"
#include "support/HeadlessWorld.h"
#include "tests/app/RealScene.h"
#include "zest/crosspromo/CrossPromoSettings.h"
#include "zest/crosspromo/LoomRestClient.h"
#include "zest/crosspromo/ZestCrossPromo.h"
#include "zest/crosspromo/canvas/CrossPromoButton.h"

namespace {

namespace fs = std::filesystem;
using Zest::CrossPromo::ZestCrossPromo;

class CrossPromoViewTest : public ::testing::Test {
protected:
    // Members are constructed in declaration order, so scene already exists by the time world is
    // given hooks that write to it, and world is destroyed before scene. Swapping the two
    // declarations would let the launch hook assign to an unconstructed scene.
    CrossPromoViewTest() : world(Options(this)) {}
    // The body runs before the members are destroyed, so the override is replaced while the server
    // object still exists.
    ~CrossPromoViewTest() override { Zest::CrossPromo::CrossPromoSettings::SetBaseUrlOverride(""); }

    // Static because it is called from the constructor's initializer list, when the fixture is
    // only partly built. The pointer is just captured here and is first used when the launch hook
    // runs.
    static testsupport::HeadlessOptions Options(CrossPromoViewTest* t) {
        testsupport::HeadlessOptions o;
        o.tag = "promoview";
        o.beforeLaunch = [] {
            testsupport::RealScene::ResetProcessState();
            engine::Application::SetInfo(app::ProductInfo());
        };
        o.onLaunch = [t](testsupport::HeadlessWorld&) { t->scene = testsupport::RealScene::Build(); };
        return o;
    }

    testsupport::RealScene scene;
    testsupport::HeadlessWorld world;
    std::unique_ptr<promoserver::PromoServer> server;
};

// The wide thresholds absorb the colour shift of lossy yuv420p encoding: (0.95, 0.1, 0.05) is
// still red. A blend such as (0.5, 0.5, 0) gives an empty name, which the sampling loop skips.
std::string ColourName(engine::Color c) {
    if (c.r > 0.8f && c.g < 0.25f && c.b < 0.25f) return "red";
    if (c.g > 0.8f && c.r < 0.25f && c.b < 0.25f) return "green";
    if (c.b > 0.8f && c.r < 0.25f && c.g < 0.25f) return "blue";
    return "";
}

TEST_F(CrossPromoViewTest, TheClipPlaysInsideTheButtonsVideoSquareInOrder) {
    const fs::path videos = world.folder / "videos";
    fs::create_directories(videos);
    // Three one-second colours at 30 frames a second make a 90-frame clip. The second is lime
    // because ffmpeg's "green" is only half bright and would fail ColourName's 0.8 limit.
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i color=c=red:s=64x64:d=1:r=30 -f lavfi -i "
        "color=c=lime:s=64x64:d=1:r=30 -f lavfi -i color=c=blue:s=64x64:d=1:r=30 -filter_complex "
        "'[0][1][2]concat=n=3:v=1' -c:v libx264 -pix_fmt yuv420p '" +
        (videos / "rgb.mp4").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    promoserver::PromoServerOptions options;
    options.videosFolder = videos.string();
    options.firstTimeVideosInCache = 1;
    server = std::make_unique<promoserver::PromoServer>(options);
    ASSERT_TRUE(server->Start());
    // The override has to be in place before Init, so that the client's first requests already go
    // to the local server.
    Zest::CrossPromo::CrossPromoSettings::SetBaseUrlOverride(server->ApiUrl());

    ZestCrossPromo::Init();
    // The service and the decoder work in real time: a millisecond of it passes between frames.
    const auto realFrames = [&](const std::function<bool()>& done) {
        return world.RunUntil(
            [&] {
                // A real millisecond passes on each check, giving the server and the decoder
                // wall-clock time that fast simulated frames would not.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            10000);
    };
    ASSERT_TRUE(realFrames([] { return !ZestCrossPromo::RestClient()->IsRetrieveInfo(); }));
    scene.win->Show(nullptr);
    scene.win->ShowCrossPromo(nullptr);
    auto* button = scene.win->crossPromoButton.get();
    ASSERT_TRUE(button);
    auto* square = static_cast<engine::RectTransform*>(button->squareFormatVideo->transform());
    std::vector<std::string> seen;
    // The result is not asserted: if time runs out, the comparison below fails and shows the
    // colours seen so far.
    realFrames([&] {
        const engine::Rect r = square->PixelRect();
        const std::string name = ColourName(world.Pixel(int(r.x + r.width / 2), int(r.y + r.height / 2)));
        // Repeats of the last colour are dropped, so about thirty red frames add one entry, while
        // red after blue counts again.
        if (!name.empty() && (seen.empty() || seen.back() != name)) seen.push_back(name);
        return seen.size() >= 4;
    });
    // The clip, then the rotation starts it again.
    EXPECT_EQ(seen, (std::vector<std::string>{"red", "green", "blue", "red"}));
    EXPECT_EQ(button->txtGameName->text, "Game rgb");
    // Playing opened the decoder module (a run without a video never does).
    EXPECT_TRUE(engine::VideoDecoder::ModuleLoaded());
    // On Linux this lists the files mapped into the process, which checks the module's own answer
    // independently.
    std::ifstream maps("/proc/self/maps");
    bool mapped = false;
    for (std::string line; std::getline(maps, line);)
        mapped = mapped || line.find("libengine_video_ffmpeg") != std::string::npos;
    EXPECT_TRUE(mapped);
}

}  // namespace
