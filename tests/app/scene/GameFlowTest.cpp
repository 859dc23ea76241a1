/*
 * Drives the game controller through launch, play, win, next level and replay on a built board,
 * and checks the state, the saved settings and the camera. Tests that need saved progress write it
 * before Build, because some values are already taken over there; Start then loads the board. A
 * LogCapture is opened just before the step under test, so its "LOAD LEVEL:" lines count only the
 * boards which that step built. Moving to the next level takes many frames, so tests run those out
 * before they expect READY.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/JsonUtils.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/CameraController.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

using engine::LogChannel;
using engine::SettingsStore;
using Zest::GameController;

// The state is a static member of GameController, so State() needs no instance and can be read at
// any stage of a test.
class GameFlowTest : public BoardWorld {
protected:
    // Level n written here has n % 12 and (n + 1) % 12 in its first box, the same two reversed in
    // the second, and an empty third box. The tests recognise a level by those ids.
    void SetUp() override { WriteLevels(0, 39); }
    static GameState State() { return GameController::GameState; }
    // Runs the level-change move to its end.
    void FinishMove() { RunSeconds(1); }
};

TEST_F(GameFlowTest, FirstLaunchShowsLevelZeroWithNothingSaved) {
    Build();
    int gemEvents = 0, lastGem = -1;
    // Subscribed before Start so that the first event is not missed. lastGem begins at -1 to tell
    // an event carrying 0 from no event at all.
    GameController::OnGemChanged.Subscribe(game, [&](int gem) { ++gemEvents, lastGem = gem; });
    engine::LogCapture log;
    Start();
    EXPECT_EQ(State(), GameState::READY);
    EXPECT_EQ(game->Level(), 0);
    EXPECT_EQ(game->Gem(), 0);
    EXPECT_EQ(game->BestScore(), 0);
    EXPECT_EQ(game->ChestTreasureKeys(), 0);
    EXPECT_TRUE(game->LevelStars().empty());
    EXPECT_EQ(gemEvents, 1);
    EXPECT_EQ(lastGem, 0);
    EXPECT_EQ(log.Count("LOAD LEVEL:0 DIFFICULTY: 2"), 1);
    EXPECT_EQ(Boxes().size(), 3u);

    // Once per run.
    game->SetupFinishedAndStartGame();
    // The second call added neither a load line nor a gem event; both counts are still those of
    // Start.
    EXPECT_EQ(log.Count("LOAD LEVEL:"), 1);
    EXPECT_EQ(gemEvents, 1);
}

TEST_F(GameFlowTest, TheSavedLevelIsLoadedAtStart) {
    SettingsStore::SetInt("GAME_LEVEL", 12);
    Build();
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(LogChannel::Info, "LOAD LEVEL:12 DIFFICULTY: 2"));
    // Level 12 wraps round to balls 0 and 1, the same as level 0, so it is the log line above that
    // proves which level was loaded.
    EXPECT_EQ(Ids(Boxes()[0]), (std::vector<int>{0, 1}));
}

TEST_F(GameFlowTest, PlayStartsOnlyFromReady) {
    Build();
    game->StartGame();
    // Before Start the state is NONE, and a request to play is ignored rather than remembered.
    EXPECT_EQ(State(), GameState::NONE);
    Start();
    game->StartGame();
    EXPECT_EQ(State(), GameState::PLAY);
    game->StartGame();
    EXPECT_EQ(State(), GameState::PLAY);
    // Two calls were made since READY, but only the one that changed the state counted as a game.
    EXPECT_EQ(SettingsStore::GetInt("ZestKit_GameCount", 0), 1);
    game->WinGame();
    game->StartGame();
    EXPECT_EQ(State(), GameState::WIN);
}

TEST_F(GameFlowTest, NextLevelPaysStoresTheStarsAndMovesTheCameraToTheNextBoard) {
    SettingsStore::SetInt("GAME_LEVEL", 4);
    SettingsStore::SetInt("GAME_GEM", 50);
    SettingsStore::SetInt("GAME_TRACK_LEVEL_SHOW_CHEST_TREASURE", 1);
    SettingsStore::SetInt("GAME_TRACK_LEVELS_PLAYED_TO_SHOW_UNLOCK_SHOP_ITEM", 2);
    // Four entries cover levels 0 to 3, so the result of level 4 has to be appended, not written
    // over an old one.
    SettingsStore::SetString("GAME_STARS", "[3,2,3,3]");
    Build();
    Start();
    game->StartGame();
    game->WinGame();
    // Set after the win and before NextLevel, which is the call that stores it.
    level->LevelStars = 2;
    engine::LogCapture log;
    const float startX = camera->transform()->position().x;
    game->NextLevel();
    EXPECT_EQ(game->Level(), 5);
    EXPECT_EQ(game->Gem(), 70);
    EXPECT_EQ(game->TrackLevelShowChestTreasure(), 2);
    EXPECT_EQ(game->TrackLevelShowUnlockShopItem(), 3);
    EXPECT_EQ(game->LevelStars(), (std::vector<int>{3, 2, 3, 3, 2}));
    EXPECT_EQ(SettingsStore::GetString("GAME_STARS", ""), "[3,2,3,3,2]");

    // The state stays until the camera is back; the next board is built once, out of sight.
    float highest = startX, lowest = startX;
    bool builtOutOfSight = false;
    for (int i = 0; i < 60; ++i) {
        // Sampled before the frame runs, so the camera position is judged in the very frame in
        // which the load line first appears. Checking later would say nothing about where the
        // board was built.
        const bool before = log.Contains("LOAD LEVEL:5");
        RunFrames(1);
        const float x = camera->transform()->position().x;
        highest = std::max(highest, x), lowest = std::min(lowest, x);
        if (!before && log.Contains("LOAD LEVEL:5")) builtOutOfSight = x > 7;
        // No other state may show up during the move, not even for one frame.
        EXPECT_TRUE(State() == GameState::WIN || State() == GameState::READY);
    }
    EXPECT_EQ(State(), GameState::READY);
    EXPECT_TRUE(builtOutOfSight);
    EXPECT_EQ(log.Count("LOAD LEVEL:"), 1);
    // The camera leaves to x = 8 on one side, is also seen beyond -7 on the other, and ends where
    // it began.
    EXPECT_FLOAT_EQ(highest, 8);
    EXPECT_LT(lowest, -7);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, startX);
    EXPECT_EQ(Ids(Boxes()[0]), (std::vector<int>{5, 6}));
}

TEST_F(GameFlowTest, NextLevelReplacesTheStarsOfALevelPlayedBefore) {
    SettingsStore::SetInt("GAME_LEVEL", 1);
    SettingsStore::SetString("GAME_STARS", "[3,3,3]");
    Build();
    Start();
    level->LevelStars = 2;
    game->NextLevel();
    // The level number is the index into the list: level 1 overwrites the second entry and leaves
    // its neighbours alone.
    EXPECT_EQ(game->LevelStars(), (std::vector<int>{3, 2, 3}));
}

TEST_F(GameFlowTest, AfterAProgressResetTheWinLeadsToLevelZero) {
    SettingsStore::SetString("GAME_STARS", "[3,3]");
    Build();
    Start();
    // With the level at -1 the next one is 0. There is no entry at index -1, so the three stars
    // are appended and [3,3] becomes [3,3,3].
    game->SetLevel(-1);
    game->WinGame();
    EXPECT_EQ(State(), GameState::WIN);
    level->LevelStars = 3;
    engine::LogCapture log;
    game->NextLevel();
    EXPECT_EQ(game->Level(), 0);
    EXPECT_EQ(game->LevelStars(), (std::vector<int>{3, 3, 3}));
    FinishMove();
    EXPECT_EQ(log.Count("LOAD LEVEL:0 DIFFICULTY: 2"), 1);
    EXPECT_EQ(State(), GameState::READY);
}

TEST_F(GameFlowTest, DamagedStarsDoNotStopTheNextLevel) {
    SettingsStore::SetString("GAME_STARS", "three stars");
    SettingsStore::SetInt("GAME_LEVEL", 2);
    Build();
    Start();
    level->LevelStars = 3;
    engine::LogCapture log;
    game->NextLevel();
    EXPECT_EQ(game->Level(), 3);
    // The unreadable text counts as an empty list, so the result is a single entry even though
    // level 2 was played.
    EXPECT_EQ(game->LevelStars(), (std::vector<int>{3}));
    // The capture began after Start, so this one error comes from NextLevel.
    EXPECT_EQ(log.Lines(LogChannel::Error).size(), 1u);
    FinishMove();
    EXPECT_EQ(State(), GameState::READY);
}

TEST_F(GameFlowTest, ReplayResetsTheScoreAndRebuildsTheBoardOnly) {
    SettingsStore::SetInt("GAME_LEVEL", 6);
    SettingsStore::SetInt("GAME_GEM", 120);
    SettingsStore::SetInt("GAME_BEST_SCORE", 40);
    SettingsStore::SetInt("GAME_CHEST_KEYS", 2);
    SettingsStore::SetString("GAME_STARS", "[3,2]");
    Build();
    Start();
    Move(Boxes()[0], Boxes()[2]);
    ASSERT_EQ(State(), GameState::PLAY);
    // Pushes the camera off its place, so that the check against OriginPos shows the replay
    // putting it back.
    camera->transform()->SetPosition(camera->transform()->position() + Vector3{3, 0, 0});
    engine::LogCapture log;
    game->ReplayLevel();
    EXPECT_EQ(State(), GameState::READY);
    EXPECT_EQ(game->BestScore(), 0);
    EXPECT_EQ(game->Level(), 6);
    EXPECT_EQ(game->Gem(), 120);
    EXPECT_EQ(game->ChestTreasureKeys(), 2);
    EXPECT_EQ(game->LevelStars(), (std::vector<int>{3, 2}));
    EXPECT_EQ(camera->transform()->position(), scene.cameraController->OriginPos());
    EXPECT_EQ(log.Count("LOAD LEVEL:6 DIFFICULTY: 2"), 1);
    // The replaced board's objects go away at the end of a frame, so one is run before the boxes
    // are inspected.
    RunFrames(1);
    EXPECT_EQ(Ids(Boxes()[0]), (std::vector<int>{6, 7}));
    EXPECT_TRUE(Boxes()[2]->IsEmpty());
}

TEST_F(GameFlowTest, AnOfferInterruptedByAQuitCountsFromZeroAtTheNextStart) {
    SettingsStore::SetInt("GAME_TRACK_LEVELS_PLAYED_TO_SHOW_UNLOCK_SHOP_ITEM", -1);
    Build();
    // Checked without Start: the saved -1 has already become 0 after Build.
    EXPECT_EQ(game->TrackLevelShowUnlockShopItem(), 0);
}

TEST_F(GameFlowTest, FromTheInterstitialLevelOnTheFacadeIsAskedFirst) {
    // InterstitialAfterLevel is 3 by default; the ads manager has no interstitial here, says so and
    // calls back at once.
    Build();
    Start();
    const char* refusal = "No registered interstitial ad unit.";
    for (int from = 0; from < 6; ++from) {
        engine::LogCapture log;
        game->NextLevelWithAds();
        EXPECT_EQ(game->Level(), from + 1);
        // The gate looks at the level being left, not the one being entered: going from 2 to 3
        // asks for no ad, going from 3 to 4 does.
        EXPECT_EQ(log.Contains(refusal), from >= 3) << "from level " << from;
        // The move must end before the next round, which expects to start from READY.
        FinishMove();
        EXPECT_EQ(State(), GameState::READY);
    }
}

TEST_F(GameFlowTest, ReplayWithAdsUsesTheSameGate) {
    Build();
    Start();
    const std::pair<int, bool> cases[] = {{2, false}, {3, true}, {7, true}};
    for (auto [at, asks] : cases) {
        game->SetLevel(at);
        engine::LogCapture log;
        game->ReplayLevelWithAds();
        EXPECT_EQ(log.Contains("No registered interstitial ad unit."), asks) << "level " << at;
        // The space after the number keeps level 3 from also matching a line for level 30.
        EXPECT_EQ(log.Count("LOAD LEVEL:" + std::to_string(at) + " "), 1);
        EXPECT_EQ(game->Level(), at);
    }
}

}  // namespace
}  // namespace boardtest
