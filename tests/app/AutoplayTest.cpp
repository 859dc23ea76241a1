#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "AppRun.h"
#include "app/AppOptions.h"
#include "app/scene/GameSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "screens/StartScene.h"
#include "screens/WinScene.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace {

struct AutoplayRun {
    apptest::AppRunFolder folder{"autoplay"};
    AutoplayRun() {
        engine::Log::SetEchoToStderr(false);
        sdk::remoteconfig::RemoteConfig::Instance().Reset();
    }
    ~AutoplayRun() {
        sdk::remoteconfig::RemoteConfig::Instance().Reset();
        sdk::remoteconfig::RemoteConfig::Instance().SetSource("");
    }

    // The saved level and the remote difficulty the next start-up will use.
    void Prepare(int difficulty, int level) {
        folder.SaveInt("GAME_LEVEL", level);
        std::ofstream(folder / "remote.json") << "{\"Difficulty\": " << difficulty << "}";
    }

    int Run(int levels) {
        return folder.Run({"--headless", "--autoplay", std::to_string(levels), "--remote-config",
                           (folder / "remote.json").string()});
    }

    int SavedLevel() { return SavedInt("GAME_LEVEL"); }
    int SavedInt(const char* key) { return folder.SavedInt(key, -100); }
};

// The coins the chests of a run gave, from its progress lines.
std::vector<int> ChestCoins(const std::string& out) {
    std::vector<int> coins;
    const std::string mark = "autoplay: chest opened, ";
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
        const std::string rest = out.substr(at + mark.size(), 20);
        if (rest.rfind("shop item", 0) != 0) coins.push_back(std::stoi(rest));
    }
    return coins;
}

// From a fresh start through the win screens as a player goes: every level pays the per-level coins once,
// the chests their own; declined videos and offers pay nothing.
class AutoplayLoop : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutoplayLoop, GoesOnThroughTheWinScreensWithTheCoinsTheRulesGive) {
    auto [difficulty, levels] = GetParam();
    AutoplayRun run;
    run.Prepare(difficulty, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run.Run(levels), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("autoplay: level " + std::to_string(levels) + " won"), std::string::npos) << out;
    EXPECT_EQ(run.SavedLevel(), levels);
    int chestCoins = 0;
    for (int c : ChestCoins(out)) {
        EXPECT_GE(c, 10);
        EXPECT_LE(c, 29);
        chestCoins += c;
    }
    EXPECT_EQ(run.SavedInt("GAME_GEM"), levels * 20 + chestCoins) << out;
}

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayLoop,
                         testing::Values(std::tuple{2, 30}, std::tuple{0, 10}, std::tuple{1, 10},
                                         std::tuple{3, 10}, std::tuple{4, 10}),
                         [](const auto& info) {
                             return "Difficulty" + std::to_string(std::get<0>(info.param)) + "Levels" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(Autoplay, WinsTheFirstLevelByDragging) {
    AutoplayRun run;
    run.Prepare(2, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run.Run(1), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("autoplay: level 1 won in 3 moves"), std::string::npos) << out;
}

// Each line comes once the next level is up and tells what is stored by then, so that a run killed after
// it has at least that much saved (the crash loop checks exactly this).
TEST(Autoplay, ReportsEachWinWithWhatIsStoredOnceTheNextLevelIsUp) {
    AutoplayRun run;
    run.Prepare(2, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run.Run(4), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::regex line(
        R"(autoplay: level (\d+) won in \d+ moves, [0-9.]+ s of game time, (-?\d+) coins, (\d+) keys, (\d+) stars, (\d+) skins)");
    std::vector<std::smatch> wins;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        wins.push_back(*it);
    ASSERT_EQ(wins.size(), 4u) << out;
    for (std::size_t i = 0; i < wins.size(); ++i) {
        EXPECT_EQ(std::stoi(wins[i][1]), int(i) + 1) << out;
        // The won level's stars are stored before the next level comes up.
        EXPECT_EQ(std::stoi(wins[i][4]), int(i) + 1) << out;
    }
    const std::smatch& last = wins.back();
    EXPECT_EQ(run.SavedLevel(), 4);
    EXPECT_EQ(std::stoi(last[2]), run.SavedInt("GAME_GEM")) << out;
    EXPECT_EQ(std::stoi(last[3]), run.SavedInt("GAME_CHEST_KEYS")) << out;
    EXPECT_GE(std::stoi(last[5]), 1) << out;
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

// Boards on which the hint's small search budget finds no move part-way through the level.
INSTANTIATE_TEST_SUITE_P(BeyondTheHintBudget, AutoplayLevels, testing::Values(std::tuple{4, 167}),
                         [](const auto& info) {
                             return "Difficulty" + std::to_string(std::get<0>(info.param)) + "Level" +
                                    std::to_string(std::get<1>(info.param));
                         });

// A folder the autoplay has played, then a new run where the player taps the start overlay's reset: the
// first level waits for its first move, with no win screen of a "Level 0" and nothing paid for it.
TEST(Autoplay, AResetInTheNextRunStartsTheFirstLevelWithoutAWin) {
    AutoplayRun run;
    run.Prepare(2, 0);
    ASSERT_EQ(run.Run(3), 0);
    ASSERT_EQ(run.SavedLevel(), 3);
    const int gems = run.SavedInt("GAME_GEM");
    bool tapped = false, winShown = false;
    Zest::GameState stateAtTap = Zest::GameState::NONE;
    int frame = 0;
    ASSERT_EQ(run.folder.Run(
                  {"--headless", "--frames", "900"},
                  [&] {
                      engine::Engine::Current().AddSystem(engine::Phase::Tweens, [&] {
                          ++frame;
                          if (!tapped && Zest::GameController::GameState == Zest::GameState::READY &&
                              Zest::StartScene::SharedInstance) {
                              tapped = true;
                              stateAtTap = Zest::GameController::GameState;
                              Zest::StartScene::SharedInstance->btnReset->onClick.Invoke();
                          }
                          if (Zest::WinScene::SharedInstance && Zest::WinScene::SharedInstance->IsShown())
                              winShown = true;
                      });
                  }),
              0);
    EXPECT_TRUE(tapped);
    EXPECT_EQ(stateAtTap, Zest::GameState::READY);
    EXPECT_FALSE(winShown);
    EXPECT_EQ(run.SavedLevel(), 0);
    EXPECT_EQ(run.SavedInt("GAME_GEM"), gems);
}

}  // namespace
