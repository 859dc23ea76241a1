#pragma once
// One headless app run for behaviour tests: an engine on the simulated clock (1/60 s a frame), a data
// folder of the test's own with the settings store opened in it, the resources, quiet standard error with
// every log line captured, a headless renderer, and scripted input.
//
// How a fixture uses it: hold a HeadlessWorld member (or several fixtures share one through a base) and
// pass HeadlessOptions for what differs: the screen size, a resources folder of its own instead of the
// shipped one, `beforeLaunch` for saved values and process-wide resets that must come before the engine,
// `onLaunch` to build the scene into each new engine (tests/app/RealScene.h builds the app's own). Step
// with RunFrames / RunSeconds / RunUntil, press with Tap or `input`, read `log`. Restart() ends the app
// and starts it again on the same data folder and settings file (onLaunch runs again). The fixture keeps
// only what is its own: handles into the scene, scripting of the stand-ins, its assertions. Fields that
// onLaunch fills must be declared before the HeadlessWorld member: the first launch runs inside its
// constructor, and a field declared after it would be initialised over what the launch stored. An
// example: tests/app/shop/ShopWorld.h.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "support/InputDriver.h"
#include "support/TempDataFolder.h"

namespace testsupport {

class HeadlessWorld;

struct HeadlessOptions {
    // The window the headless renderer draws, in pixels.
    int width = 540;
    int height = 1170;
    // False: no renderer is set up (component tests that never draw).
    bool render = true;
    // False: frames are drawn only when a test reads pixels.
    bool drawEveryFrame = false;
    // Resources: the shipped folder (BALLSORT_RESOURCES, else the source tree's) unless a folder is given
    // here, or `ownResources` asks for an empty one inside the data folder that WriteResource fills.
    std::string resources;
    bool ownResources = false;
    // Every error line of the run fails the test when the world ends (the engine logs there what it
    // caught from a component, a routine or a callback).
    bool errorsFail = false;
    // Tag of the temporary folder's name.
    std::string tag = "world";
    // Before each engine is made (saved values a launch must find, resets of process-wide state).
    std::function<void()> beforeLaunch;
    // After each engine is made: build the scene.
    std::function<void(HeadlessWorld&)> onLaunch;
};

class HeadlessWorld {
public:
    explicit HeadlessWorld(HeadlessOptions options = {});
    ~HeadlessWorld();
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    // The app ends and starts again: a new engine, the same data folder and settings file.
    void Restart();

    void RunFrames(int frames);
    // Whole frames covering this much simulated time.
    void RunSeconds(double seconds);
    // Frames until the condition holds (checked before each); false if it still fails after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    // Presses and releases on the middle of an interface element.
    void Tap(const engine::Transform* element);
    // The middle of an interface element in screen points (origin bottom left, as input takes them).
    engine::Vector2 ScreenPointOf(const engine::Transform* element) const;

    engine::Renderer& renderer();
    // A frame drawn now, read at a pixel (origin top left).
    engine::Color Pixel(int x, int y);

    // Writes a file under the world's own resources (ownResources) and returns its path.
    std::filesystem::path WriteResource(const std::string& path, const std::string& text);

    // Error lines logged since the world began (the engine writes there what it caught).
    std::vector<std::string> Errors() const { return log.Lines(engine::LogChannel::Error); }

    const HeadlessOptions& options() const { return options_; }
    int width() const { return options_.width; }
    int height() const { return options_.height; }
    std::filesystem::path dataPath() const { return folder / "data"; }
    std::filesystem::path settingsPath() const { return dataPath() / "settings.db"; }
    std::filesystem::path resourcesPath() const;

    // Everything logged from the world's start, across restarts.
    engine::LogCapture log;
    TempDataFolder folder;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputDriver> input;

private:
    void Launch();
    void Shut();

    HeadlessOptions options_;
};

}  // namespace testsupport
