#pragma once
// The program: sets up the engine from the command line, assembles the scene and runs the frame loop,
// in the window or headless.
#include <functional>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

namespace app {

class App {
public:
    explicit App(AppOptions options) : options_(std::move(options)) {}
    // Returns the process exit code.
    int Run();

    // Builds the scene into the running engine; replaced by the game scene.
    static std::function<void(const AppOptions&)> BuildScene;

private:
    int RunHeadless(engine::Engine& engine, engine::Renderer& renderer);
    int RunWindow(engine::Engine& engine, engine::Renderer& renderer);
    void TakeScheduledScreenshots(engine::Renderer& renderer, long frame, bool last);
    std::string ScreenshotInDataFolder() const;

    AppOptions options_;
};

}  // namespace app
