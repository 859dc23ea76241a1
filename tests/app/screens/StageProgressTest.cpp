// The stage bar follows the board: the share of the boxes that started with balls which are solved now,
// after every move and on every new board.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/BoxController.h"
#include "game/LevelController.h"
#include "puzzle/BallBoard.h"
#include "screens/GameScene.h"
#include "tests/app/screens/GameScreensWorld.h"

namespace screenstest {
namespace {

// The percent the bar should read, counted from the boxes on the screen.
std::string ExpectedPercent(const GameWorld& w, int filledAtStart) {
    int solved = 0;
    for (const auto& box : w.board.levelController->Boxes()) solved += box->IsSolved() ? 1 : 0;
    return std::to_string(solved * 100 / filledAtStart) + "%";
}

TEST(StageProgress, FollowsTheSolvedBoxesMoveByMoveToTheWin) {
    GameWorld w(3);
    Zest::GameScene* s = w.screens.gameScene;
    Zest::LevelController& level = *w.board.levelController;
    int filled = 0;
    for (const auto& box : level.LevelData()->Boxes) filled += box.empty() ? 0 : 1;
    ASSERT_GT(filled, 1);
    EXPECT_TRUE(w.Shown(s->stageProgressRoof));
    EXPECT_EQ(s->textStagePercent->text, "0%");

    bool sawPart = false;
    for (int guard = 0; guard < 200; ++guard) {
        const std::optional<Zest::BallMove> move = level.NextMove();
        if (!move) break;
        w.DragTopBall(level.Boxes()[std::size_t(move->from)].get(),
                      level.Boxes()[std::size_t(move->to)].get());
        w.world.RunSeconds(0.5);
        const std::string expected = ExpectedPercent(w, filled);
        EXPECT_EQ(s->textStagePercent->text, expected);
        sawPart = sawPart || (expected != "0%" && expected != "100%");
        if (level.GetBoard().IsWon()) break;
    }
    ASSERT_TRUE(level.GetBoard().IsWon());
    EXPECT_TRUE(sawPart);
    EXPECT_EQ(s->textStagePercent->text, "100%");
    w.world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(s->imgStageProgress->fillAmount, 1);

    // The next board starts from nothing again.
    w.world.RunSeconds(4);
    w.game->NextLevel();
    w.world.RunSeconds(10);
    EXPECT_EQ(w.game->Level(), 4);
    EXPECT_EQ(s->textStagePercent->text, "0%");
}

}  // namespace
}  // namespace screenstest
