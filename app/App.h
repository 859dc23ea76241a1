#pragma once
// The program: sets up the engine from the command line, assembles the scene and runs the frame loop,
// in the window or headless.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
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
    // The exit code of a copy started on a data folder another copy is running with.
    static constexpr int AlreadyRunningExitCode = 3;

    // Builds the scene into the running engine; replaced by the game scene.
    static std::function<void(const AppOptions&)> BuildScene;

private:
    int RunUntilStopped();
    static void ForgetRun();
    // Says that another copy runs with the data folder (one line; 3 s in a window) and writes nothing.
    int RefuseSecondCopy();
    int RunHeadless(engine::Engine& engine, engine::Renderer& renderer);
    int RunWindow(engine::Engine& engine, engine::Renderer& renderer);
    // One window frame: events, the engine's frame, screenshots, pacing. False once the run should end.
    bool WindowFrame(engine::Engine& engine, engine::Renderer& renderer);
    // With nothing moving, sleeps until an input event, the next thing due or a stop signal.
    static void Rest(engine::Engine& engine);
    // The same rest where the platform calls the frames (the browser's animation frames): false while
    // the rest goes on (this call runs no frame, and the platform is told to call again only on an
    // event or when the next thing is due); true once it is over, with the time it took passed on.
    bool RestOver(engine::Engine& engine);
    // Presents of the window run, for the figures logged at its end.
    void CountPresents(engine::Renderer& renderer);
    void HeadlessFrame(engine::Engine& engine, engine::Renderer& renderer);
    void WaitForRemoteValues() const;
    void TakeScheduledScreenshots(engine::Renderer& renderer, long frame, bool last);
    std::string ScreenshotInDataFolder() const;

    AppOptions options_;
    long frame_ = 0;
    bool minimized_ = false, hidden_ = false, focused_ = true;
    std::chrono::steady_clock::time_point next_{};
    std::optional<std::chrono::steady_clock::time_point> restSince_;  // a rest of RestOver under way
    long long presented_ = 0;
    std::deque<std::chrono::steady_clock::time_point> presents_;  // the last PresentWindowSeconds
};

}  // namespace app
