#include "support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

std::string ShippedResources() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("BALLSORT_RESOURCES"); env && *env) return env;
    return std::string(BALLSORT_SOURCE_DIR) + "/resources";
}

}  // namespace

HeadlessWorld::HeadlessWorld(HeadlessOptions options) : folder(options.tag), options_(std::move(options)) {
    engine::Log::SetEchoToStderr(false);
    fs::create_directories(dataPath());
    if (options_.ownResources) fs::create_directories(resourcesPath());
    engine::Application::SetPersistentDataPath(dataPath().string());
    // The world's device is online whatever the host's network is; a test that wants it offline says so.
    engine::Application::SetForcedOnline(true);
    engine::SettingsStore::Open(settingsPath().string());
    engine::Resources::SetRoot(resourcesPath().string());
    Launch();
}

HeadlessWorld::~HeadlessWorld() {
    Shut();
    if (options_.errorsFail)
        for (const std::string& line : Errors()) ADD_FAILURE() << "error logged during the run: " << line;
    engine::SettingsStore::Close();
    engine::Resources::SetRoot("");
    engine::Application::SetPersistentDataPath("");
    engine::Application::SetForcedOnline(false);
}

fs::path HeadlessWorld::resourcesPath() const {
    if (options_.ownResources) return folder / "resources";
    return options_.resources.empty() ? fs::path(ShippedResources()) : fs::path(options_.resources);
}

void HeadlessWorld::Restart() {
    Shut();
    engine::SettingsStore::Close();
    engine::SettingsStore::Open(settingsPath().string());
    Launch();
}

void HeadlessWorld::Launch() {
    // Runs on restarts too, so a hook meant for the first launch must keep track of that itself.
    if (options_.beforeLaunch) options_.beforeLaunch();
    engine = std::make_unique<engine::Engine>();
    input = std::make_unique<engine::InputDriver>(*engine);
    if (options_.render) {
        engine::RenderSettings settings;
        settings.width = options_.width;
        settings.height = options_.height;
        settings.headless = true;
        settings.drawEveryFrame = options_.drawEveryFrame;
        std::string error;
        EXPECT_TRUE(renderer().Init(settings, &error)) << error;
    }
    if (options_.onLaunch) options_.onLaunch(*this);
}

void HeadlessWorld::Shut() {
    // The driver was built on a reference to the engine, so it goes first.
    input.reset();
    engine.reset();
}

void HeadlessWorld::RunFrames(int frames) {
    engine->RunFrames(frames);
}

void HeadlessWorld::RunSeconds(double seconds) {
    // Rounded to the nearest frame: 0.8 s is 48 frames, 0.01 s is one and 0.005 s is none.
    RunFrames(int(std::lround(seconds * 60)));
}

bool HeadlessWorld::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    return input->RunUntil(condition, maxFrames);
}

void HeadlessWorld::Tap(const engine::Transform* element) {
    input->Tap(ScreenPointOf(element));
}

engine::Vector2 HeadlessWorld::ScreenPointOf(const engine::Transform* element) const {
    // The element must have a RectTransform, as the cast is unchecked. Y is flipped: on a
    // 1170-high screen a rectangle at y 100, 50 high, gives 1170 - 125 = 1045.
    const engine::Rect r = static_cast<const engine::RectTransform*>(element)->PixelRect();
    return {r.x + r.width / 2, float(options_.height) - (r.y + r.height / 2)};
}

engine::Renderer& HeadlessWorld::renderer() {
    return engine->GetService<engine::Renderer>();
}

engine::Color HeadlessWorld::Pixel(int x, int y) {
    // Drawn first, as frames may have run without drawing.
    renderer().RenderFrame();
    return renderer().ReadPixel(x, y);
}

fs::path HeadlessWorld::WriteResource(const std::string& path, const std::string& text) {
    EXPECT_TRUE(options_.ownResources) << "WriteResource needs a world with resources of its own";
    const fs::path file = resourcesPath() / path;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(file) << text;
    return file;
}

}  // namespace testsupport
