// The undo and extra-box buttons of the display in the real scene: shown only in play, undo free a few
// times a board and then one rewarded video a press, the extra box once a board for a video.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "game/LevelController.h"
#include "popups/NoAdsPanel.h"
#include "popups/PopupContainer.h"
#include "screens/GameScene.h"
#include "sdk/mediation/IronSource.h"
#include "tests/app/screens/GameScreensWorld.h"

namespace screenstest {
namespace {

using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;
using State = Zest::GameState;

std::size_t Moves(const GameWorld& w) {
    return w.board.levelController->GetBoard().History().size();
}

// One solver move, dragged, and its landing waited for.
void Move(GameWorld& w) {
    Zest::LevelController* level = w.board.levelController;
    const std::optional<Zest::BallMove> move = level->NextMove();
    ASSERT_TRUE(move.has_value());
    w.DragTopBall(level->Boxes()[std::size_t(move->from)].get(), level->Boxes()[std::size_t(move->to)].get());
    w.world.RunSeconds(0.6);
}

bool NoticeOpen(const GameWorld& w) {
    return w.settings.noAdsPanel->container->cvGroup->gameObject()->activeInHierarchy();
}

TEST(UndoButton, ShownOnlyInPlayAndOffWithNothingToTakeBack) {
    GameWorld w(3);
    Zest::GameScene* s = w.screens.gameScene;
    EXPECT_FALSE(w.Shown(s->btnUndo));
    EXPECT_FALSE(w.Shown(s->btnAddTube));
    w.game->StartGame();
    EXPECT_TRUE(w.Shown(s->btnUndo));
    EXPECT_FALSE(s->btnUndo->interactable);
    EXPECT_TRUE(w.Shown(s->btnAddTube));
    Move(w);
    EXPECT_TRUE(s->btnUndo->interactable);
    EXPECT_EQ(s->txtUndoCount->text, "5");
    // A ball dragged off and let go where no box takes it goes back; the move is still there to undo.
    Zest::BoxController* box = w.board.levelController->Boxes().front().get();
    if (box->IsEmpty()) box = w.board.levelController->Boxes()[1].get();
    const engine::Vector2 at = w.ScreenOf(box->GetBalls().back()->transform()->position());
    w.world.input->Press(at);
    for (int i = 1; i <= 10; ++i) w.world.input->MoveTo(at + engine::Vector2{float(i) * 12, 0});
    EXPECT_FALSE(s->btnUndo->interactable);
    w.world.input->Release();
    w.world.RunSeconds(1);
    EXPECT_EQ(Moves(w), 1u);
    EXPECT_TRUE(s->btnUndo->interactable);
    w.game->SetState(State::WIN);
    EXPECT_FALSE(w.Shown(s->btnUndo));
    EXPECT_FALSE(w.Shown(s->btnAddTube));
}

TEST(UndoButton, FiveFreeUndosABoardThenOneVideoEachPress) {
    GameWorld w(3);
    Zest::GameScene* s = w.screens.gameScene;
    engine::LogCapture log;
    for (int used = 1; used <= Zest::GameController::FREE_UNDOS; ++used) {
        SCOPED_TRACE(used);
        Move(w);
        ASSERT_EQ(Moves(w), 1u);
        w.world.Tap(s->btnUndo->transform());
        w.world.RunSeconds(0.6);
        EXPECT_EQ(Moves(w), 0u);
        EXPECT_FALSE(s->btnUndo->interactable);
        EXPECT_EQ(w.Shown(s->undoCountBadge), used < Zest::GameController::FREE_UNDOS);
        EXPECT_EQ(w.Shown(s->undoVideoBadge), used == Zest::GameController::FREE_UNDOS);
        if (used < Zest::GameController::FREE_UNDOS) {
            EXPECT_EQ(s->txtUndoCount->text, std::to_string(Zest::GameController::FREE_UNDOS - used));
        }
    }
    EXPECT_EQ(log.Count("design event RewardedVideo_Undo_Click"), 0);

    // Used up: each further undo is a video's.
    struct Case {
        const char* name;
        std::optional<ShowOutcome> outcome;  // none: no video ready
        std::size_t movesAfter;
        int clicks;
    };
    for (const Case& c :
         {Case{"ClosedEarly", ShowOutcome::Closed, 2, 1}, Case{"Watched", ShowOutcome::Watched, 1, 2}}) {
        SCOPED_TRACE(c.name);
        Move(w);
        const std::size_t before = Moves(w);
        IronSource::Agent().QueueRewardedVideoShow(*c.outcome);
        w.world.Tap(s->btnUndo->transform());
        w.world.RunSeconds(1);
        EXPECT_FALSE(s->btnUndo->interactable);  // while the video runs
        w.world.RunSeconds(15);
        EXPECT_EQ(Moves(w), before - (c.outcome == ShowOutcome::Watched ? 1 : 0));
        EXPECT_EQ(log.Count("design event RewardedVideo_Undo_Click"), c.clicks);
        EXPECT_TRUE(s->btnUndo->interactable);
    }
    // A new board gives the free undos back.
    w.game->NextLevel();
    w.world.RunSeconds(10);
    w.game->StartGame();
    EXPECT_EQ(s->txtUndoCount->text, std::to_string(Zest::GameController::FREE_UNDOS));
    EXPECT_TRUE(w.Shown(s->undoCountBadge));
    EXPECT_FALSE(w.Shown(s->undoVideoBadge));
}

TEST(UndoButton, WithFreeUndosUsedAndNoVideoReadyTheNoticeShowsAndNothingIsTakenBack) {
    GameWorld w(3, false);
    Zest::GameScene* s = w.screens.gameScene;
    for (int i = 0; i < Zest::GameController::FREE_UNDOS; ++i) {
        Move(w);
        w.world.Tap(s->btnUndo->transform());
        w.world.RunSeconds(0.6);
    }
    Move(w);
    ASSERT_EQ(Moves(w), 1u);
    w.world.Tap(s->btnUndo->transform());
    w.world.RunSeconds(1);
    EXPECT_TRUE(NoticeOpen(w));
    EXPECT_EQ(Moves(w), 1u);
    EXPECT_TRUE(s->btnUndo->interactable);
}

TEST(ExtraTubeButton, OneEmptyBoxABoardForAWatchedVideo) {
    struct Case {
        const char* name;
        bool fill;
        std::optional<ShowOutcome> outcome;
        int added;
        bool notice;
    };
    for (const Case& c : {Case{"NoVideo", false, std::nullopt, 0, true},
                          Case{"ClosedEarly", true, ShowOutcome::Closed, 0, false},
                          Case{"Watched", true, ShowOutcome::Watched, 1, false}}) {
        SCOPED_TRACE(c.name);
        GameWorld w(3, c.fill);
        engine::LogCapture log;
        Zest::GameScene* s = w.screens.gameScene;
        Move(w);
        const std::size_t boxes = w.board.levelController->Boxes().size();
        if (c.outcome) IronSource::Agent().QueueRewardedVideoShow(*c.outcome);
        w.world.Tap(s->btnAddTube->transform());
        w.world.RunSeconds(15);
        EXPECT_EQ(w.board.levelController->Boxes().size(), boxes + std::size_t(c.added));
        EXPECT_EQ(w.board.levelController->GetBoard().BoxCount(), int(boxes) + c.added);
        EXPECT_EQ(NoticeOpen(w), c.notice);
        EXPECT_EQ(log.Count("design event RewardedVideo_AddTube_Click"), c.fill ? 1 : 0);
        // Once a board: gone after the box is added, still offered otherwise.
        EXPECT_EQ(w.Shown(s->btnAddTube), c.added == 0);
        EXPECT_EQ(w.board.levelController->Boxes().back()->IsEmpty(), true);
    }
}

}  // namespace
}  // namespace screenstest
