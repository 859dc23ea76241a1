// The real window, on a virtual X display.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderTestWorld.h"
#include "support/TempDataFolder.h"
#include "support/VirtualDisplay.h"
#include "tests/engine/platform/ScopedAppInfo.h"

using namespace engine;
using rendertest::Near;

namespace {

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
    testsupport::RunOnVirtualDisplay("RenderWindow.OpensOnAVirtualDisplayAndSavesAScreenshot",
                                     OpenWindowDrawAndSave);
}

}  // namespace
