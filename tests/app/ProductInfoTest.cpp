// The names the program hands to the engine are the ones players and peers see.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDataFolder.h"
#include "tests/engine/platform/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

struct Seen {
    std::string title, userAgent, dataPath, identifier, version, resources;
    // Starts as a value the test does not expect, so the platform check fails if the scene hook
    // never runs.
    engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer;
};

TEST(ProductInfo, TheProgramsNamesReachTheWindowTheUserAgentTheDataFolderAndTheResources) {
    engine::Log::SetEchoToStderr(false);
    const testsupport::TempDataFolder tmp("names");
    const std::string xdg = (tmp / "xdg").string(), resources = (tmp / "shipped").string();
    // Both variables must be set before the options are parsed and the program runs, and they stay
    // set until the test ends.
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    ScopedEnv resourcesEnv("BALLSORT_RESOURCES", resources.c_str());

    // No --data-dir and no --resources: the folders come from the names alone.
    std::vector<std::string> args = {"ballsort", "--headless", "--frames", "1"};
    // These pointers lead into the strings of args, so args must not grow or go away while argv is
    // in use.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    app::AppOptions options;
    // A false result means the program should go on to run.
    ASSERT_FALSE(app::ParseOptions(int(argv.size()), argv.data(), options));
    Seen seen;
    // The hook runs inside Run, while the engine is current. It copies the values out because the
    // App is a temporary, gone before the checks below.
    app::App::BuildScene = [&](const app::AppOptions&) {
        seen.title = engine::Engine::Current().GetService<engine::Renderer>().title();
        seen.userAgent = engine::HttpClient::UserAgent();
        seen.dataPath = engine::Application::persistentDataPath();
        seen.identifier = engine::Application::identifier();
        seen.version = engine::Application::version();
        seen.resources = engine::Resources::Root();
        seen.platform = engine::Application::platform();
    };
    EXPECT_EQ(app::App(options).Run(), 0);
    engine::SettingsStore::Close();
    // The hook is static and holds a reference to the local seen, so leaving it set would let a
    // later run write to a dead object.
    app::App::BuildScene = nullptr;

    EXPECT_EQ(seen.title, "Ball Sort");
    EXPECT_EQ(seen.userAgent, "BallSort/1.0.0");
    // The data path is the XDG folder plus two name levels, while the resources root is the
    // variable's value with nothing added.
    EXPECT_EQ(seen.dataPath, xdg + "/Zest Games/Ball Sort");
    EXPECT_EQ(seen.identifier, "com.zestgames.ballsort");
    EXPECT_EQ(seen.version, "1.0.0");
    EXPECT_EQ(seen.resources, resources);
    EXPECT_EQ(seen.platform, engine::RuntimePlatform::Android);
}

}  // namespace
