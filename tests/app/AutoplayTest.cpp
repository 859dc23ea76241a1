#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "AppRun.h"
#include "app/AppOptions.h"
#include "app/scene/GameSceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace {

namespace fs = std::filesystem;

struct AutoplayRun {
    fs::path dir;
    AutoplayRun() {
        std::random_device rd;
        dir = fs::temp_directory_path() /
              ("ballsort-autoplay-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(dir / "data");
        engine::Log::SetEchoToStderr(false);
        sdk::remoteconfig::RemoteConfig::Instance().Reset();
    }
    ~AutoplayRun() {
        sdk::remoteconfig::RemoteConfig::Instance().Reset();
        sdk::remoteconfig::RemoteConfig::Instance().SetSource("");
        fs::remove_all(dir);
    }

    // The saved level and the remote difficulty the next start-up will use.
    void Prepare(int difficulty, int level) {
        engine::SettingsStore::Open((dir / "data" / "settings.db").string());
        engine::SettingsStore::SetInt("GAME_LEVEL", level);
        engine::SettingsStore::Close();
        std::ofstream(dir / "remote.json") << "{\"Difficulty\": " << difficulty << "}";
    }

    int Run(int levels) {
        return apptest::RunApp({"--headless", "--autoplay", std::to_string(levels), "--data-dir",
                                (dir / "data").string(), "--remote-config", (dir / "remote.json").string()});
    }

    int SavedLevel() {
        engine::SettingsStore::Open((dir / "data" / "settings.db").string());
        int level = engine::SettingsStore::GetInt("GAME_LEVEL", -100);
        engine::SettingsStore::Close();
        return level;
    }
};

TEST(Autoplay, WinsTheFirstLevelByDragging) {
    AutoplayRun run;
    run.Prepare(2, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run.Run(1), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("autoplay: level 1 won in 3 moves"), std::string::npos) << out;
}

// First, middle and last level of every difficulty, loaded through the saved level.
class AutoplayLevels : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutoplayLevels, WinsTheLevel) {
    auto [difficulty, level] = GetParam();
    AutoplayRun run;
    run.Prepare(difficulty, level);
    engine::LogCapture log;
    testing::internal::CaptureStdout();
    EXPECT_EQ(run.Run(1), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("autoplay: level " + std::to_string(level + 1) + " won"), std::string::npos) << out;
    EXPECT_TRUE(
        log.Contains("LOAD LEVEL:" + std::to_string(level) + " DIFFICULTY: " + std::to_string(difficulty)));
}

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayLevels,
                         testing::Combine(testing::Values(0, 1, 2, 3, 4), testing::Values(0, 100, 199)),
                         [](const auto& info) {
                             return "Difficulty" + std::to_string(std::get<0>(info.param)) + "Level" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
