#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "flow/GameController.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "progress/PlayerProgress.h"
#include "shop/ShopManager.h"
#include "tests/game/GameWorld.h"
#include "zest/ZestABTest.h"

namespace gametest {
namespace {

using Zest::BallController;
using Zest::BoxController;
using Zest::GameState;

class LevelMovesTest : public GameWorld {
protected:
    void SetUp() override {
        MakeSkin(3);
        MakeBoard();
        game =
            Zest::SharedInstances::Make<Zest::GameController>(*engine::GameObject::Create("GameController"));
        game->LevelController = level;
        // A shop handed to the flow before it starts, which wires the board and the shop when it first runs.
        game->Shop = Zest::SharedInstances::Make<Zest::ShopManager>(*engine::GameObject::Create("Shop"));
        RunFrames(1);
        Zest::GameController::GameState = GameState::PLAY;
        level->OnBoardChanged.Subscribe([this] { ++boardChanges; });
        level->OnLevelWon.Subscribe([this] { ++wins; });
    }
    // Per box, whether its top ball can be picked and whether the box calls itself solved.
    void ExpectViewsAgreeWithTheModel() {
        const Zest::Board& board = level->GetBoard();
        ASSERT_EQ(std::size_t(board.BoxCount()), level->Boxes().size());
        EXPECT_EQ(ShownIds(), BoardIds());
        for (int i = 0; i < board.BoxCount(); ++i) {
            BoxController* box = level->Boxes()[std::size_t(i)].get();
            EXPECT_EQ(box->IsSolved(), board.IsSolved(i)) << i;
            EXPECT_EQ(box->IsEmpty(), board.IsEmpty(i)) << i;
            EXPECT_EQ(box->CanAddMoreBall(), board.HasRoom(i)) << i;
            const std::vector<BallController*> balls = box->GetBalls();
            for (std::size_t b = 0; b < balls.size(); ++b) {
                EXPECT_EQ(balls[b]->BelongToBox(), box);
                const bool top = b + 1 == balls.size();
                EXPECT_EQ(balls[b]->GetComponent<engine::Collider>()->enabled(), top && !board.IsSolved(i))
                    << "box " << i << " ball " << b;
            }
        }
    }
    Zest::GameController* game = nullptr;
    int boardChanges = 0;
    int wins = 0;
};

TEST_F(LevelMovesTest, EveryMoveGoesThroughTheModelAndTheBoxesShowIt) {
    AddBox(3, {0, 1, 1});
    AddBox(3, {1});
    AddBox(2, {2, 2});
    AddBox(1, {});
    struct Case {
        int from, to;
        bool moves;
    };
    // Allowed onto other ids, refused from or onto a solved box, onto a full box, onto itself.
    const Case cases[] = {{0, 1, true}, {0, 2, false}, {2, 3, false}, {0, 0, false}, {1, 0, true},
                          {0, 3, true}, {3, 0, false}, {1, 4, false}, {1, 0, true}};
    for (const Case& c : cases) {
        const auto before = BoardIds();
        const int changes = boardChanges;
        EXPECT_EQ(level->MoveBall(c.from, c.to), c.moves) << c.from << "->" << c.to;
        if (!c.moves) {
            EXPECT_EQ(BoardIds(), before) << c.from << "->" << c.to;
        }
        EXPECT_EQ(boardChanges, changes + (c.moves ? 1 : 0));
        RunSeconds(0.5);
        ExpectViewsAgreeWithTheModel();
    }
    EXPECT_EQ(BoardIds(), (std::vector<std::vector<int>>{{0, 1, 1}, {}, {2, 2}, {1}}));
    EXPECT_EQ(level->GetBoard().History().size(), 4u);
}

TEST_F(LevelMovesTest, TheWinningMoveRunsTheWinOnceAndThenTheFlowWins) {
    AddBox(2, {0, 1});
    AddBox(2, {0});
    AddBox(1, {});
    ASSERT_TRUE(level->MoveBall(0, 2));
    ASSERT_TRUE(level->MoveBall(0, 1));
    EXPECT_TRUE(level->GetBoard().IsWon());
    ExpectViewsAgreeWithTheModel();
    EXPECT_FALSE(level->MoveBall(1, 0));
    RunSeconds(2.9);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(Zest::GameController::GameState, GameState::PLAY);
    RunSeconds(0.5);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Zest::GameController::GameState, GameState::WIN);
    RunSeconds(3);
    EXPECT_EQ(wins, 1);
}

TEST_F(LevelMovesTest, TheWinAsksTheFlowsHooksForTheKeyAndTheBurst) {
    Zest::PlayerProgress::SetTrackLevelShowChestTreasure(5);
    engine::Transform* slot = engine::GameObject::Create("KeySlot")->transform();
    std::vector<const char*> calls;
    level->NextChestTreasureKey = [&]() -> engine::Transform* {
        calls.push_back("slot");
        return slot;
    };
    level->ShowCollectedChestTreasureKey = [&](engine::Transform* keySlot) -> engine::Routine {
        calls.push_back(keySlot == slot ? "flight to the slot" : "flight elsewhere");
        co_await engine::WaitForSeconds(1);
    };
    level->PlayWinParticle = [&] {
        calls.push_back("burst");
        return true;
    };
    AddBox(2, {0});
    AddBox(2, {0});
    ASSERT_TRUE(level->MoveBall(1, 0));
    RunSeconds(2.4);  // 0.5 s, the 1 s flight, then 1 s
    EXPECT_EQ(calls, (std::vector<const char*>{"slot", "flight to the slot"}));
    RunSeconds(0.2);
    EXPECT_EQ(calls, (std::vector<const char*>{"slot", "flight to the slot", "burst"}));
    RunSeconds(2.1);
    EXPECT_EQ(wins, 1);
}

TEST_F(LevelMovesTest, ALoadResetsTheModelToTheLevelFile) {
    WriteResource("Levels/Difficulty_" + std::to_string(Zest::ZestABTest::Difficulty()) + "/0.json",
                  R"({"EmptyBoxes":1,"Boxes":[[0,1,1],[1,0,0]]})");
    Zest::PlayerProgress::SetLevel(0);
    const int changes = boardChanges;
    LoadLevel(0);
    EXPECT_EQ(boardChanges, changes + 1);
    ASSERT_TRUE(level->MoveBall(0, 2));
    LoadLevel(0);
    RunFrames(1);
    EXPECT_EQ(BoardIds(), (std::vector<std::vector<int>>{{0, 1, 1}, {1, 0, 0}, {}}));
    EXPECT_TRUE(level->GetBoard().History().empty());
    ExpectViewsAgreeWithTheModel();
}

TEST_F(LevelMovesTest, AMissingTemplateIsLeftOutOfTheModelToo) {
    AddBox(3, {0, 7, 1});
    EXPECT_EQ(BoardIds(), (std::vector<std::vector<int>>{{0, 1}}));
    EXPECT_EQ(level->GetBoard().Capacity(0), 3);
}

TEST_F(LevelMovesTest, UndoTakesTheMovesBackLastFirstAndTheBoxesShowIt) {
    AddBox(3, {0, 1, 2});
    AddBox(3, {2});
    AddBox(3, {});
    std::vector<const char*> events;
    level->OnUndo.Subscribe([&] { events.push_back("undo"); });
    level->OnBoardChanged.Subscribe([&] { events.push_back("board"); });
    EXPECT_FALSE(level->CanUndo());
    std::vector<std::vector<std::vector<int>>> before;
    for (auto [from, to] : std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}}) {
        before.push_back(BoardIds());
        ASSERT_TRUE(level->MoveBall(from, to));
        RunSeconds(0.5);
    }
    events.clear();
    for (int n = 2; n >= 0; --n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(level->CanUndo());
        ASSERT_TRUE(level->Undo());
        EXPECT_EQ(BoardIds(), before[std::size_t(n)]);
        EXPECT_EQ(level->GetBoard().History().size(), std::size_t(n));
        // A drop on its way back: no second undo until it has landed.
        EXPECT_FALSE(level->CanUndo());
        RunSeconds(0.5);
        ExpectViewsAgreeWithTheModel();
        const std::vector<BallController*> balls = level->Boxes()[0]->GetBalls();
        EXPECT_NEAR(balls.back()->transform()->localPosition().y, 0.5f + float(balls.size() - 1), 1e-4);
    }
    EXPECT_EQ(events, (std::vector<const char*>{"undo", "board", "undo", "board", "undo", "board"}));
    EXPECT_FALSE(level->CanUndo());
    EXPECT_FALSE(level->Undo());
    EXPECT_EQ(BoardIds(), (std::vector<std::vector<int>>{{0, 1, 2}, {2}, {}}));
}

TEST_F(LevelMovesTest, TheBoardSaysWhenTheLastDropHasLandedAndUndoIsPossibleAgain) {
    AddBox(3, {0, 1});
    AddBox(3, {2});
    AddBox(3, {});
    std::vector<bool> undoWhenSettled;
    level->OnBoardSettled.Subscribe([&] { undoWhenSettled.push_back(level->CanUndo()); });
    ASSERT_TRUE(level->MoveBall(0, 2));
    ASSERT_TRUE(level->MoveBall(1, 0));
    EXPECT_FALSE(level->CanUndo());
    RunSeconds(0.2);
    EXPECT_TRUE(undoWhenSettled.empty());
    RunSeconds(0.4);
    // Both drops landed in the same frame: one word that the board has settled.
    EXPECT_EQ(undoWhenSettled, (std::vector<bool>{true}));
    ASSERT_TRUE(level->Undo());
    RunSeconds(0.6);
    EXPECT_EQ(undoWhenSettled, (std::vector<bool>{true, true}));
}

TEST_F(LevelMovesTest, NoUndoOnceTheBoardIsWon) {
    AddBox(2, {0, 1});
    AddBox(2, {0});
    AddBox(1, {});
    ASSERT_TRUE(level->MoveBall(0, 2));
    RunSeconds(0.5);
    EXPECT_TRUE(level->CanUndo());
    ASSERT_TRUE(level->MoveBall(0, 1));
    EXPECT_TRUE(level->IsWon());
    for (int i = 0; i < 8; ++i) {
        RunSeconds(0.5);
        EXPECT_FALSE(level->CanUndo());
        EXPECT_FALSE(level->Undo());
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(level->GetBoard().History().size(), 2u);
}

TEST_F(LevelMovesTest, AnUndoneBoxIsNoLongerSolvedAndDoesNotCelebrateTwice) {
    BoxController* target = AddBox(2, {0});
    AddBox(2, {1, 0});
    AddBox(2, {1});
    ASSERT_TRUE(level->MoveBall(1, 0));
    RunSeconds(1);
    ASSERT_TRUE(target->IsSolved());
    ASSERT_TRUE(target->PlayedFullAnimation());
    target->clearBoxParticle->Clear();

    ASSERT_TRUE(level->Undo());
    RunSeconds(0.5);
    EXPECT_FALSE(target->IsSolved());
    EXPECT_FALSE(level->GetBoard().IsSolved(0));
    ExpectViewsAgreeWithTheModel();

    // Solved again: no second bounce, no second burst.
    const engine::Vector3 home = target->transform()->localPosition();
    ASSERT_TRUE(level->MoveBall(1, 0));
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        EXPECT_EQ(target->transform()->localPosition(), home);
    }
    EXPECT_TRUE(target->IsSolved());
    EXPECT_FALSE(target->clearBoxParticle->isPlaying());
    ExpectViewsAgreeWithTheModel();
}

TEST_F(LevelMovesTest, AnUndoPutsATapLiftedBallBackFirst) {
    AddBox(3, {0, 1});
    AddBox(3, {2});
    AddBox(3, {});
    ASSERT_TRUE(level->MoveBall(0, 2));
    RunSeconds(0.5);
    level->TapBox(1);
    BallController* lifted = level->LiftedBall();
    ASSERT_NE(lifted, nullptr);
    ASSERT_TRUE(level->CanUndo());
    ASSERT_TRUE(level->Undo());
    EXPECT_EQ(level->LiftedBall(), nullptr);
    EXPECT_FALSE(lifted->IsLifted());
    EXPECT_EQ(lifted->transform()->localPosition().y, 0.5f);
    RunSeconds(0.5);
    EXPECT_EQ(BoardIds(), (std::vector<std::vector<int>>{{0, 1}, {2}, {}}));
    ExpectViewsAgreeWithTheModel();
}

TEST_F(LevelMovesTest, TheExtraTubeIsOneEmptyBoxOfTheLevelsCapacityOncePerBoard) {
    WriteResource("Levels/Difficulty_" + std::to_string(Zest::ZestABTest::Difficulty()) + "/0.json",
                  R"({"EmptyBoxes":0,"Boxes":[[0,1,1],[1,0,0],[2,2]]})");
    LoadLevel(0);
    RunFrames(1);
    const int changes = boardChanges;
    ASSERT_TRUE(level->CanAddExtraTube());
    ASSERT_TRUE(level->AddExtraTube());
    EXPECT_EQ(boardChanges, changes + 1);
    ASSERT_EQ(level->Boxes().size(), 4u);
    EXPECT_EQ(level->GetBoard().Capacity(3), 3);
    EXPECT_TRUE(level->GetBoard().IsEmpty(3));
    EXPECT_EQ(level->Boxes()[3]->Capacity(), 3);
    ExpectViewsAgreeWithTheModel();
    EXPECT_FALSE(level->CanAddExtraTube());
    EXPECT_FALSE(level->AddExtraTube());
    EXPECT_EQ(level->Boxes().size(), 4u);

    // Moves go into it and come back out of it.
    ASSERT_TRUE(level->MoveBall(0, 3));
    RunSeconds(0.5);
    ASSERT_TRUE(level->Undo());
    RunSeconds(0.5);
    ExpectViewsAgreeWithTheModel();

    // A new board may have its own.
    LoadLevel(0);
    RunFrames(1);
    EXPECT_EQ(level->Boxes().size(), 3u);
    EXPECT_TRUE(level->CanAddExtraTube());
}

TEST_F(LevelMovesTest, NoExtraTubePastFifteenBoxesOrOnAWonBoard) {
    for (int i = 0; i < 14; ++i) AddBox(2, {i % 2, (i + 1) % 2});
    ASSERT_TRUE(level->CanAddExtraTube());
    ASSERT_TRUE(level->AddExtraTube());
    EXPECT_EQ(level->GetBoard().BoxCount(), Zest::LevelController::MaxBoxes);

    level->Reset();
    RunFrames(1);
    EXPECT_FALSE(level->CanAddExtraTube());  // nothing on the board
    for (int i = 0; i < 15; ++i) AddBox(2, {i % 2, (i + 1) % 2});
    EXPECT_FALSE(level->CanAddExtraTube());

    level->Reset();
    RunFrames(1);
    AddBox(2, {0});
    AddBox(2, {0});
    ASSERT_TRUE(level->CanAddExtraTube());
    ASSERT_TRUE(level->MoveBall(1, 0));
    EXPECT_FALSE(level->CanAddExtraTube());
}

TEST_F(LevelMovesTest, TheHintAndTheSolverSeeTheExtraTube) {
    // Two full, mixed boxes and no room: stuck until the extra tube comes.
    AddBox(2, {0, 1});
    AddBox(2, {1, 0});
    EXPECT_FALSE(level->NextMove().has_value());
    EXPECT_FALSE(level->CanHint());
    ASSERT_TRUE(level->AddExtraTube());
    ASSERT_TRUE(level->CanHint());
    for (int moves = 0; moves < 20 && !level->GetBoard().IsWon(); ++moves) {
        const std::optional<Zest::BallMove> move = level->NextMove();
        ASSERT_TRUE(move.has_value());
        ASSERT_TRUE(level->MoveBall(move->from, move->to));
        RunSeconds(0.5);
    }
    EXPECT_TRUE(level->GetBoard().IsWon());
    RunSeconds(4);
    EXPECT_EQ(wins, 1);
}

TEST_F(LevelMovesTest, ASkinPickedInTheShopRebuildsTheSameLevelWithItsBalls) {
    WriteResource("Levels/Difficulty_" + std::to_string(Zest::ZestABTest::Difficulty()) + "/0.json",
                  R"({"EmptyBoxes":1,"Boxes":[[0,1],[1,0]]})");
    BallController* other = MakeBallTemplate("Other");
    std::vector<BallController*> skin0 = {level->GetBallTemplate(0), level->GetBallTemplate(1)};
    Zest::BallTemplateLibrary::SetLoader([&](const std::string& folder) {
        return folder == "Balls/2" ? std::vector<BallController*>{other, other} : skin0;
    });
    Zest::PlayerProgress::SetLevel(0);
    LoadLevel(0);
    ASSERT_TRUE(level->MoveBall(0, 2));
    Zest::ShopManager::SharedInstance()->OnShopItemSelected.Invoke(2);
    RunFrames(1);
    EXPECT_EQ(level->GetBallTemplate(0), other);
    EXPECT_EQ(BoardIds(), (std::vector<std::vector<int>>{{0, 1}, {1, 0}, {}}));
    ExpectViewsAgreeWithTheModel();
    EXPECT_EQ(Zest::GameController::GameState, GameState::PLAY);
}

}  // namespace
}  // namespace gametest
