#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

class WinTest : public BoardWorld {
protected:
    void SetUp() override {
        // Three moves from sorted: 1 onto the empty box, 0 home, 1 home.
        WriteLevel(0, R"({"EmptyBoxes":1,"Boxes":[[0,0,1],[1,1,0]]})");
        Build();
        Start();
    }
    BoxController* Box(int i) const { return Boxes()[std::size_t(i)]; }
    // All but the last move of the level.
    void AlmostWin() {
        Move(Box(0), Box(2));
        Move(Box(1), Box(0));
    }
    // Seconds of play until the state turns WIN, from the release of the winning drop.
    double SecondsToWin() {
        DragBall(Box(2)->GetBalls().back(), Box(2), Box(1));
        int frames = 0;
        while (Zest::GameController::GameState != GameState::WIN && frames < 600) {
            RunFrames(1);
            ++frames;
        }
        return frames / 60.0;
    }
};

TEST_F(WinTest, ABoxFullOfOneIdBesideABoxWithOneMoreIsNotWon) {
    Move(Box(0), Box(2));
    Move(Box(1), Box(0));
    // 0 0 0 | 1 1 | 1: one box solved, the others neither solved nor empty.
    ASSERT_TRUE(Box(0)->IsSolved());
    EXPECT_FALSE(level->CheckWin());
    EXPECT_EQ(Zest::GameController::GameState, GameState::PLAY);
}

TEST_F(WinTest, EveryBoxSolvedOrEmptyIsWon) {
    AlmostWin();
    Move(Box(2), Box(1));
    EXPECT_TRUE(Box(0)->IsSolved());
    EXPECT_TRUE(Box(1)->IsSolved());
    EXPECT_TRUE(Box(2)->IsEmpty());
    EXPECT_TRUE(level->CheckWin());
}

// In the background the game stands still: the win sequence under way, its tweens and timed calls wait
// for the player to come back and then take up where they were; the publisher's waits run on.
TEST_F(WinTest, FocusLostInTheWinSequencePausesItUntilFocusComesBack) {
    game->SetTrackLevelShowChestTreasure(1);
    AlmostWin();
    DragBall(Box(2)->GetBalls().back(), Box(2), Box(1));
    RunSeconds(1);
    ASSERT_TRUE(level->IsWon());
    ASSERT_NE(Zest::GameController::GameState, GameState::WIN);
    const float gameTime = engine::Time::time();
    const double realTime = engine::Time::realTime();
    int realWaitsDone = 0, gameWaitsDone = 0;
    engine::Tweens::DelayedCallRealtime(nullptr, 2, [&] { ++realWaitsDone; });
    engine::Tweens::DelayedCall(
        nullptr, 2, [&] { ++gameWaitsDone; }, true);
    const Vector3 box = Box(1)->transform()->localPosition();

    engine->SetApplicationFocus(false);
    engine->SetApplicationPaused(true);
    RunSeconds(10);
    EXPECT_NE(Zest::GameController::GameState, GameState::WIN);
    EXPECT_FLOAT_EQ(engine::Time::time(), gameTime);
    EXPECT_NEAR(engine::Time::realTime() - realTime, 10, 0.05);
    EXPECT_EQ(realWaitsDone, 1);
    EXPECT_EQ(gameWaitsDone, 0);
    // The solved box's celebration stands where it was.
    EXPECT_EQ(Box(1)->transform()->localPosition(), box);

    engine->SetApplicationPaused(false);
    engine->SetApplicationFocus(true);
    // The rest of the three seconds, and no more.
    RunSeconds(1.5);
    EXPECT_NE(Zest::GameController::GameState, GameState::WIN);
    RunSeconds(0.6);
    EXPECT_EQ(Zest::GameController::GameState, GameState::WIN);
    EXPECT_EQ(gameWaitsDone, 1);
}

TEST_F(WinTest, TheWinSequenceLastsThreeSecondsWithoutAChestKey) {
    game->SetTrackLevelShowChestTreasure(1);
    AlmostWin();
    engine::LogCapture log;
    EXPECT_NEAR(SecondsToWin(), 3.0, 0.05);
    EXPECT_TRUE(level->LevelStars == 2 || level->LevelStars == 3);
    // The finished game is reported once.
    RunSeconds(3);
    EXPECT_EQ(log.Count("Sending progression event \"Complete\""), 1);
}

TEST_F(WinTest, WithNoFreeKeySlotTheSequenceAlsoLastsThreeSeconds) {
    game->SetTrackLevelShowChestTreasure(6);
    AlmostWin();
    EXPECT_NEAR(SecondsToWin(), 3.0, 0.05);
    // No key was handed out.
    EXPECT_EQ(game->TrackLevelShowChestTreasure(), 6);
    EXPECT_EQ(game->ChestTreasureKeys(), 0);
}

TEST_F(WinTest, TheWinParticlesPlayAfterOneSecondAndTheBoxesCelebrate) {
    AlmostWin();
    DragBall(Box(2)->GetBalls().back(), Box(2), Box(1));
    RunSeconds(0.9);
    EXPECT_FALSE(scene.winParticle->isPlaying());
    EXPECT_EQ(Zest::GameController::GameState, GameState::PLAY);
    RunSeconds(0.2);
    EXPECT_TRUE(scene.winParticle->isPlaying());
    EXPECT_TRUE(Box(0)->PlayedFullAnimation());
    EXPECT_TRUE(Box(1)->PlayedFullAnimation());
    EXPECT_FALSE(Box(2)->PlayedFullAnimation());
    RunSeconds(2.1);
    EXPECT_EQ(Zest::GameController::GameState, GameState::WIN);
}

TEST_F(WinTest, StarsAreThreeSevenTimesInTen) {
    engine::Random::InitState(3);
    int threes = 0;
    const int runs = 400;
    for (int i = 0; i < runs; ++i) {
        // The stars are drawn as the sequence starts.
        engine::RoutineHandle run = level->StartRoutine(level->WinLevel(nullptr));
        run.Stop();
        threes += level->LevelStars == 3 ? 1 : 0;
    }
    EXPECT_GT(threes, runs * 6 / 10);
    EXPECT_LT(threes, runs * 8 / 10);
}

}  // namespace
}  // namespace boardtest
