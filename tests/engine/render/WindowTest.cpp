// The real window, on a virtual X display: the test runs itself again under xvfb-run so that it
// needs no desktop and never opens a window on one.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderTestWorld.h"
#include "support/TempDataFolder.h"
#include "tests/engine/platform/ScopedAppInfo.h"

using namespace engine;
using rendertest::Near;

namespace {

constexpr const char* kChildFlag = "BALLSORT_WINDOW_TEST_CHILD";

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

void OpenWindowDrawAndSave() {
    ScopedAppInfo info({.name = "Test Game"});
    Engine engine;
    Renderer& renderer = engine.GetService<Renderer>();
    RenderSettings settings;  // the default portrait window
    std::string error;
    ASSERT_TRUE(renderer.Init(settings, &error)) << error;
    ASSERT_NE(renderer.window(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(renderer.window()), "Test Game");
    EXPECT_FALSE(renderer.headless());
    EXPECT_GE(renderer.pixelWidth(), settings.width);
    EXPECT_GE(renderer.pixelHeight(), settings.height);

    auto* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    Camera* cam = camObject->AddComponent<Camera>();
    auto* spriteObject = GameObject::Create("Ball");
    spriteObject->transform()->SetPosition({-1, 2, 0});
    auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite(rendertest::SolidTexture(Color::FromHex(0x43A047)));
    sprite->size = {1.5f, 1.5f};
    renderer.clearColor = Color::FromHex(0x0E1626);
    engine.RunFrames(3);
    // Drawn on the processor unless SDL is told otherwise, and shown once: the frames after it change
    // nothing, so nothing is drawn or presented again.
    if (!std::getenv("SDL_RENDER_DRIVER")) {
        EXPECT_TRUE(renderer.software());
    }
    const long long presented = renderer.framesPresented();
    EXPECT_GE(presented, 1);
    engine.RunFrames(30);
    EXPECT_EQ(renderer.framesPresented(), presented);
    EXPECT_FALSE(engine.IsMoving());

    const testsupport::TempDataFolder folder("window");
    const auto path = folder / "window.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(Near(rendertest::World::PixelOf(renderer, *cam, {-1, 2, 0}), Color::FromHex(0x43A047)));
    EXPECT_TRUE(Near(rendertest::World::PixelOf(renderer, *cam, {1, -2, 0}), Color::FromHex(0x0E1626)));
}

TEST(RenderWindow, OpensOnAVirtualDisplayAndSavesAScreenshot) {
    if (std::getenv(kChildFlag)) {
        OpenWindowDrawAndSave();
        return;
    }
    if (!OnPath("xvfb-run")) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display and no xvfb-run";
        OpenWindowDrawAndSave();
        return;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=RenderWindow.OpensOnAVirtualDisplayAndSavesAScreenshot";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv(kChildFlag, "1", 1);
        // Under the sanitizers, D-Bus and the GL driver SDL loads for a window keep a few allocations
        // to the end; they are not ours, and the headless tests check our code for leaks.
        const char* asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1080x1440x24", self.c_str(), filter.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "the window test failed on the virtual display (see its output above)";
}

}  // namespace
