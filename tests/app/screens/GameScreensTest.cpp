// The in-game display and the overlays in the real scene: the board, the settings screens and the game
// screens as the scene assembly builds them, with the ads stand-in scripted per case.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/art/Palette.h"
#include "app/scene/BoardScene.h"
#include "app/scene/GameScreensBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "puzzle/BallBoard.h"
#include "puzzle/BallSortSolver.h"
#include "screens/GameScene.h"
#include "screens/StartScene.h"
#include "screens/TutorialController.h"
#include "sdk/mediation/IronSource.h"
#include "tests/app/screens/GameScreensWorld.h"
#include "zest/ZestGameConfig.h"
#include "zest/ads/ZestAds.h"

namespace screenstest {
namespace {

using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;

TEST(GameScene, LevelTextsAndKeySlotsFollowTheValues) {
    GameWorld w(4);
    Zest::GameScene* scene = w.screens.gameScene;
    EXPECT_EQ(scene->txtCurrentLevel->text, "5");
    EXPECT_EQ(scene->txtLevelDesign2->text, "Level 5");
    scene->SetLevel(-1);
    EXPECT_EQ(scene->txtCurrentLevel->text, "0");
    EXPECT_EQ(scene->txtNextLevel->text, "1");
    EXPECT_EQ(scene->txtLevelDesign2->text, "Level 0");

    struct Case {
        int keys;
        std::vector<bool> lit;
    };
    for (const Case& c : {Case{0, {false, false, false}}, Case{-1, {false, false, false}},
                          Case{2, {true, true, false}}, Case{7, {true, true, true}}}) {
        w.game->SetChestTreasureKeys(c.keys);
        std::vector<bool> lit;
        for (auto& slot : scene->chestTreasureKeys) lit.push_back(slot->activeSelf());
        EXPECT_EQ(lit, c.lit) << c.keys;
        EXPECT_EQ(scene->GetNextChestTreasureKey() == nullptr, c.keys >= 3) << c.keys;
    }
}

TEST(GameScene, ButtonsFollowTheStateAndTheStartOverlayHidesOnPlay) {
    GameWorld w(2);
    Zest::GameScene* s = w.screens.gameScene;
    EXPECT_TRUE(w.Shown(s->btnPause));
    EXPECT_TRUE(w.Shown(s->btnShop));
    EXPECT_FALSE(w.Shown(s->btnSkip));
    EXPECT_TRUE(w.screens.startScene->container->activeSelf());
    w.game->StartGame();
    EXPECT_FALSE(w.Shown(s->btnPause));
    EXPECT_TRUE(w.Shown(s->btnSkip));
    EXPECT_TRUE(w.Shown(s->btnResetLevel));
    EXPECT_FALSE(w.screens.startScene->container->activeSelf());
}

TEST(GameScene, SkipByRewardedVideo) {
    struct Case {
        const char* name;
        bool fill;
        std::optional<ShowOutcome> outcome;
        int level;  // after the video and the camera move
        bool notice;
    };
    for (const Case& c : {Case{"NoVideo", false, std::nullopt, 3, true},
                          Case{"Watched", true, ShowOutcome::Watched, 4, false},
                          Case{"ClosedEarly", true, ShowOutcome::Closed, 3, false}}) {
        SCOPED_TRACE(c.name);
        GameWorld w(3, c.fill);
        if (c.outcome) IronSource::Agent().QueueRewardedVideoShow(*c.outcome);
        w.game->StartGame();
        w.world.RunFrames(1);
        const int gems = w.game->Gem();
        w.world.Tap(w.screens.gameScene->btnSkip->transform());
        w.world.RunSeconds(15);
        EXPECT_EQ(w.game->Level(), c.level);
        EXPECT_EQ(w.settings.noAdsPanel->container->cvGroup->gameObject()->activeInHierarchy(), c.notice);
        EXPECT_TRUE(w.screens.gameScene->btnSkip->interactable);
        if (c.level == 4) {
            EXPECT_EQ(w.game->Gem(), gems + Zest::ZestGameConfig::RewardsPerLevel);
            EXPECT_EQ(w.game->LevelStars().back(), 3);
            EXPECT_EQ(Zest::GameController::GameState, Zest::GameState::READY);
        } else {
            EXPECT_EQ(Zest::GameController::GameState, Zest::GameState::PLAY);
        }
    }
}

TEST(GameScene, HintButtonFromTheSecondLevelOnWhileALevelIsInPlay) {
    {
        GameWorld w(0);
        EXPECT_FALSE(w.Shown(w.screens.gameScene->btnHint));
        w.game->StartGame();
        EXPECT_FALSE(w.Shown(w.screens.gameScene->btnHint));
    }
    GameWorld w(1);
    EXPECT_TRUE(w.Shown(w.screens.gameScene->btnHint));
    w.game->StartGame();
    EXPECT_TRUE(w.Shown(w.screens.gameScene->btnHint));
    w.game->SetState(Zest::GameState::WIN);
    EXPECT_FALSE(w.Shown(w.screens.gameScene->btnHint));
}

// The hint asks like every video button: with none ready the notice shows and the hint is not used up.
TEST(GameScene, HintWithoutAVideoShowsTheNoticeAndStays) {
    struct Case {
        const char* name;
        bool fill;
        bool notice, hintShown, taken;
        int clicks;  // "RewardedVideo_Hint_Click" events
    };
    for (const Case& c :
         {Case{"NoVideo", false, true, true, false, 0}, Case{"VideoReady", true, false, false, true, 1}}) {
        SCOPED_TRACE(c.name);
        GameWorld w(1, c.fill);
        engine::LogCapture log;
        Zest::GameScene* s = w.screens.gameScene;
        ASSERT_TRUE(w.Shown(s->btnHint));
        const int sounds = w.settings.soundController->PlayCount("button");
        w.world.Tap(s->btnHint->transform());
        w.world.RunSeconds(0.5);
        EXPECT_EQ(w.settings.soundController->PlayCount("button"), sounds + 1);
        EXPECT_EQ(w.settings.noAdsPanel->container->cvGroup->gameObject()->activeInHierarchy(), c.notice);
        EXPECT_EQ(w.Shown(s->btnHint), c.hintShown);
        EXPECT_EQ(w.board.levelController->HintTaken, c.taken);
        EXPECT_EQ(log.Count("design event RewardedVideo_Hint_Click"), c.clicks);
        w.world.RunSeconds(15);
        EXPECT_EQ(w.Shown(s->btnHint), c.hintShown);
        EXPECT_TRUE(s->btnHint->interactable);
    }
}

TEST(GameScene, WatchedHintMarksAShortestMoveUntilTheNextDrag) {
    GameWorld w(1);
    Zest::GameScene* s = w.screens.gameScene;
    Zest::LevelController& level = *w.board.levelController;
    IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
    w.world.Tap(s->btnHint->transform());
    w.world.RunSeconds(15);
    EXPECT_FALSE(w.Shown(s->btnHint));

    Zest::BallController* ball = level.HintBall();
    Zest::BoxController* target = level.HintBox();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(target, nullptr);
    Zest::BoxController* source = ball->BelongToBox();
    EXPECT_TRUE(ball->IsTopBall());
    EXPECT_NE(source, target);
    EXPECT_TRUE(target->CanAddMoreBall());

    Zest::BallBoard board = w.Board();
    Zest::BallSortSolver solver;
    const std::size_t before = solver.Solve(board).moves.size();
    ASSERT_TRUE(board.Apply({level.IndexOf(source), level.IndexOf(target)}));
    EXPECT_EQ(solver.Solve(board).moves.size() + 1, before);

    // Any drag ends the hint; the button stays away on this board.
    const engine::Vector3 at = w.board.gameCamera->WorldToScreenPoint(ball->transform()->position());
    w.world.input->Drag(engine::Vector2{at.x, at.y}, engine::Vector2{at.x + 40, at.y}, 8);
    w.world.RunSeconds(1);
    EXPECT_EQ(level.HintBall(), nullptr);
    EXPECT_EQ(level.HintBox(), nullptr);
    EXPECT_FALSE(w.Shown(s->btnHint));

    w.game->NextLevel();
    EXPECT_FALSE(w.Shown(s->btnHint));
    w.world.RunSeconds(10);
    EXPECT_EQ(w.game->Level(), 2);
    EXPECT_EQ(Zest::GameController::GameState, Zest::GameState::READY);
    EXPECT_TRUE(w.Shown(s->btnHint));
}

TEST(TutorialController, ShownOnlyOnAFirstStartAtLevelZero) {
    for (int level : {0, 1, 5}) {
        GameWorld w(level);
        EXPECT_EQ(w.screens.tutorial->IsShowing(), level == 0) << level;
    }
}

TEST(GameSceneLook, SettingsAndSkipButtonsShowTheirColours) {
    GameWorld w(1);
    // 540 x 1170 shows the reference at half scale. A round button sits 360 units beside the middle, in
    // the button row over the banner; its flat face is a little above the centre's lower half.
    const int leftX = int(std::lround(270 - 360 / 2.0)), rightX = int(std::lround(270 + 360 / 2.0));
    const int y = int(std::lround(1170 - app::scene::ButtonRowCenter / 2.0 + 20));
    auto near = [](engine::Color a, engine::Color b) {
        return std::fabs(a.r - b.r) < 0.08f && std::fabs(a.g - b.g) < 0.08f && std::fabs(a.b - b.b) < 0.08f;
    };
    EXPECT_TRUE(near(w.world.Pixel(leftX + 25, y), app::art::Palette::SecondaryButton));
    w.game->StartGame();
    w.world.RunFrames(1);
    EXPECT_TRUE(near(w.world.Pixel(rightX + 25, y), app::art::Palette::VideoButton));
    EXPECT_FALSE(near(w.world.Pixel(leftX + 25, y), app::art::Palette::VideoButton));
}

}  // namespace
}  // namespace screenstest
