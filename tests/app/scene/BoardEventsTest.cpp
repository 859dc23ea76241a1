#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "puzzle/BallMove.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

// The board as the balls reach it: the test raises each ball's events as the ball itself does when a
// finger takes, carries and lets it go, and nothing else; the board and the flow do the rest.
class BoardEventsTest : public BoardWorld {
protected:
    void SetUp() override {
        WriteLevel(0, R"({"EmptyBoxes":1,"Boxes":[[0,1,0],[1,0,1]]})");
        Render();
        Build();
        Start();
        level->OnBoardSettled.Subscribe([this] { ++settled; });
    }
    BoxController* Box(int i) const { return Boxes()[std::size_t(i)]; }
    // A finger takes the top ball of box `from`, carries it to `at` and lets it go there.
    BallController* Carry(int from, Vector2 at) {
        BallController* ball = Box(from)->GetBalls().back();
        ball->OnDragStarted.Invoke(ball);
        ball->OnPicked.Invoke(ball);
        ball->OnDragged.Invoke(ball, at, camera);
        carriedOver = ball->HittingBox();
        ball->OnDragEnded.Invoke(ball, at, camera);
        return ball;
    }
    std::vector<std::vector<int>> Shown() const {
        std::vector<std::vector<int>> out;
        for (const BoxController* box : Boxes()) out.push_back(Ids(box));
        return out;
    }
    int settled = 0;
    BoxController* carriedOver = nullptr;
};

TEST_F(BoardEventsTest, ALevelIsPlayedToTheWinByTheBallsEventsAlone) {
    ASSERT_EQ(Zest::GameController::GameState, GameState::READY);
    int moves = 0;
    while (!level->GetBoard().IsWon() && moves < 20) {
        const std::optional<Zest::BallMove> next = level->NextMove();
        ASSERT_TRUE(next.has_value()) << "after " << moves << " moves";
        const BallController* ball = Carry(next->from, TubeMiddle(Box(next->to)));
        ++moves;
        // The first pick started play; the carried ball named its target; the release made the move.
        EXPECT_EQ(Zest::GameController::GameState, GameState::PLAY);
        EXPECT_EQ(carriedOver, Box(next->to)) << "move " << moves;
        EXPECT_EQ(ball->BelongToBox(), Box(next->to)) << "move " << moves;
        ASSERT_EQ(level->GetBoard().History().size(), std::size_t(moves));
        RunSeconds(0.5);
        // The ball's landing was heard.
        EXPECT_EQ(settled, moves);
        EXPECT_EQ(Shown(),
                  (std::vector<std::vector<int>>{level->GetBoard().Balls(0), level->GetBoard().Balls(1),
                                                 level->GetBoard().Balls(2)}));
    }
    ASSERT_TRUE(level->GetBoard().IsWon());
    EXPECT_TRUE(RunUntil([] { return Zest::GameController::GameState == GameState::WIN; }, 60 * 5));
}

TEST_F(BoardEventsTest, ABallLetGoOverNoBoxOrAFullOneStaysWhereItWas) {
    struct Case {
        const char* what;
        int from;
        std::optional<int> over;  // none: far off the board
    };
    // Box 2 is empty: one move fills nothing, so box 0 and box 1 stay full.
    const Case cases[] = {
        {"far off the board", 0, std::nullopt}, {"over a full box", 0, 1}, {"over its own box", 1, 1}};
    for (const Case& c : cases) {
        const auto before = Shown();
        const Vector2 at = c.over ? TubeMiddle(Box(*c.over)) : Vector2{-500, -500};
        const BallController* ball = Carry(c.from, at);
        EXPECT_EQ(carriedOver, nullptr) << c.what;
        EXPECT_EQ(ball->BelongToBox(), Box(c.from)) << c.what;
        RunSeconds(0.5);
        EXPECT_EQ(Shown(), before) << c.what;
        EXPECT_TRUE(level->GetBoard().History().empty()) << c.what;
    }
}

TEST_F(BoardEventsTest, EveryBallOfARebuiltBoardIsHeardOnce) {
    // The balls of the first board are kept and reused by the second: each must be listened to by the
    // second board alone, once, or one release would make two moves.
    LoadLevel(0);
    LoadLevel(0);
    RunFrames(1);
    for (const BoxController* box : Boxes())
        for (const BallController* ball : box->GetBalls()) {
            EXPECT_EQ(ball->OnDragEnded.Count(), 1);
            EXPECT_EQ(ball->OnPicked.Count(), 1);
            EXPECT_EQ(ball->OnLanded.Count(), 1);
        }
    Carry(0, TubeMiddle(Box(2)));
    EXPECT_EQ(level->GetBoard().History().size(), 1u);
}

}  // namespace
}  // namespace boardtest
