// The shared test world itself: folders of their own that go away, a settings file that outlives a
// restart, the scene built into every launch, and resources from where the options say.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "support/HeadlessWorld.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HeadlessOptions;
using testsupport::HeadlessWorld;
using testsupport::TempDataFolder;

TEST(TempDataFolder, EachIsNewAndEmptyAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        TempDataFolder a("same"), b("same");
        EXPECT_NE(a.path(), b.path());
        for (const TempDataFolder* f : {&a, &b}) {
            EXPECT_TRUE(fs::is_directory(f->path()));
            EXPECT_TRUE(fs::is_empty(f->path()));
        }
        fs::create_directories(a / "deep" / "er");
        std::ofstream(a / "deep" / "er" / "file.txt") << "x";
        kept = a.path();
    }
    EXPECT_FALSE(fs::exists(kept));

    TempDataFolder data("data", TempDataFolder::AppData);
    EXPECT_EQ(fs::path(engine::Application::persistentDataPath()), data.path());
}

TEST(HeadlessWorld, SavedValuesOutliveARestartAndTheSceneIsBuiltIntoEachLaunch) {
    int launches = 0, before = 0;
    fs::path folder;
    {
        HeadlessOptions options;
        options.render = false;
        options.beforeLaunch = [&] { ++before; };
        options.onLaunch = [&](HeadlessWorld& w) {
            ++launches;
            EXPECT_EQ(&engine::Engine::Current(), w.engine.get());
            engine::GameObject::Create("Marker");
        };
        HeadlessWorld w(options);
        folder = w.folder.path();
        EXPECT_EQ(fs::path(engine::Application::persistentDataPath()), w.dataPath());
        engine::SettingsStore::SetInt("KEPT", 7);
        w.RunSeconds(1);
        EXPECT_NEAR(engine::Time::time(), 1.0, 1e-4);

        w.Restart();
        EXPECT_EQ(engine::SettingsStore::GetInt("KEPT", 0), 7);
        // A new engine: the clock starts again and the scene is built anew.
        EXPECT_EQ(engine::Time::time(), 0);
        EXPECT_NE(engine::GameObject::Find("Marker"), nullptr);
        EXPECT_EQ((std::pair{before, launches}), (std::pair{2, 2}));
        EXPECT_TRUE(fs::exists(w.settingsPath()));

        EXPECT_TRUE(w.RunUntil([] { return engine::Time::time() > 0.5; }, 60));
        EXPECT_FALSE(w.RunUntil([] { return false; }, 3));
    }
    EXPECT_FALSE(fs::exists(folder));
}

TEST(HeadlessWorld, ResourcesAreTheShippedOnesUnlessTheWorldHasItsOwn) {
    {
        HeadlessWorld shipped(HeadlessOptions{.render = false});
        EXPECT_FALSE(engine::Resources::LoadAllPaths("Levels/Difficulty_0").empty());
    }
    HeadlessWorld own(HeadlessOptions{.render = false, .ownResources = true});
    EXPECT_TRUE(engine::Resources::LoadAllPaths("Levels/Difficulty_0").empty());
    own.WriteResource("Levels/Difficulty_0/0.json", "{}");
    EXPECT_EQ(engine::Resources::LoadAllPaths("Levels/Difficulty_0").size(), 1u);
    EXPECT_TRUE(own.resourcesPath().string().starts_with(own.folder.string()));
}

TEST(HeadlessWorld, LogLinesAreCapturedAndStandardErrorStaysQuiet) {
    HeadlessWorld w(HeadlessOptions{.render = false});
    testing::internal::CaptureStderr();
    engine::Log::Error("something broke");
    engine::Log::Info("all is well");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(w.Errors().size(), 1u);
    EXPECT_TRUE(w.log.Contains(engine::LogChannel::Info, "all is well"));
}

TEST(HeadlessWorld, AWorldThatAsksForItFailsTheTestOnAnErrorLine) {
    EXPECT_NONFATAL_FAILURE(
        {
            HeadlessWorld w(HeadlessOptions{.render = false, .errorsFail = true});
            engine::Log::Error("caught in a routine");
        },
        "caught in a routine");
    HeadlessWorld quiet(HeadlessOptions{.render = false, .errorsFail = true});
    engine::Log::Warning("only a warning");
}

}  // namespace
