#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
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
        RunFrames(1);  // the flow wires the board when it first runs
        Zest::GameController::GameState = GameState::PLAY;
        level->OnBoardChanged.Subscribe([this] { ++boardChanges; });
        level->OnLevelWon.Subscribe([this] { ++wins; });
    }
    std::vector<std::vector<int>> Shown() const {
        std::vector<std::vector<int>> out;
        for (const auto& box : level->Boxes()) {
            std::vector<int>& ids = out.emplace_back();
            for (BallController* ball : box->GetBalls()) ids.push_back(ball->BallId());
        }
        return out;
    }
    std::vector<std::vector<int>> Model() const {
        std::vector<std::vector<int>> out;
        for (int i = 0; i < level->GetBoard().BoxCount(); ++i) out.push_back(level->GetBoard().Balls(i));
        return out;
    }
    // Per box, whether its top ball can be picked and whether the box calls itself solved.
    void ExpectViewsAgreeWithTheModel() {
        const Zest::Board& board = level->GetBoard();
        ASSERT_EQ(std::size_t(board.BoxCount()), level->Boxes().size());
        EXPECT_EQ(Shown(), Model());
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
        const auto before = Model();
        const int changes = boardChanges;
        EXPECT_EQ(level->MoveBall(c.from, c.to), c.moves) << c.from << "->" << c.to;
        if (!c.moves) {
            EXPECT_EQ(Model(), before) << c.from << "->" << c.to;
        }
        EXPECT_EQ(boardChanges, changes + (c.moves ? 1 : 0));
        RunSeconds(0.5);
        ExpectViewsAgreeWithTheModel();
    }
    EXPECT_EQ(Model(), (std::vector<std::vector<int>>{{0, 1, 1}, {}, {2, 2}, {1}}));
    EXPECT_EQ(level->GetBoard().History().size(), 4u);
}

TEST_F(LevelMovesTest, TheWinningMoveRunsTheWinOnceAndThenTheFlowWins) {
    AddBox(2, {0, 1});
    AddBox(2, {0});
    AddBox(1, {});
    ASSERT_TRUE(level->MoveBall(0, 2));
    // The first ball is still on its way: a move need not wait for the one before to land. This
    // one leaves {}, {0, 0} and {1}, where each box is empty or full of one id, and that is a win.
    ASSERT_TRUE(level->MoveBall(0, 1));
    EXPECT_TRUE(level->GetBoard().IsWon());
    ExpectViewsAgreeWithTheModel();
    EXPECT_FALSE(level->MoveBall(1, 0));
    // The model is won at once, but the win is announced only between 2.9 and 3.4 seconds later;
    // the flow must stay in PLAY until then.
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
    // Gets the slot that the hook above returned. The level waits for this routine to end before
    // it goes on to the burst; without its one second the burst would already be there at the 2.4
    // second check.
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
    level->LoadLevel(0);
    EXPECT_EQ(boardChanges, changes + 1);
    ASSERT_TRUE(level->MoveBall(0, 2));
    level->LoadLevel(0);
    RunFrames(1);
    EXPECT_EQ(Model(), (std::vector<std::vector<int>>{{0, 1, 1}, {1, 0, 0}, {}}));
    EXPECT_TRUE(level->GetBoard().History().empty());
    ExpectViewsAgreeWithTheModel();
}

TEST_F(LevelMovesTest, AMissingTemplateIsLeftOutOfTheModelToo) {
    AddBox(3, {0, 7, 1});
    EXPECT_EQ(Model(), (std::vector<std::vector<int>>{{0, 1}}));
    EXPECT_EQ(level->GetBoard().Capacity(0), 3);
}

// Leaves out the setup of LevelMovesTest, because the loader and the stored skin have to be in
// place before the test adds its own LevelController.
class StartSkinTest : public GameWorld {};

TEST_F(StartSkinTest, TheStoredSkinIsUsedOnlyWhenItsFolderExists) {
    std::vector<BallController*> skin0 = MakeSkin(2);
    BallController* other = MakeBallTemplate("Other");
    Zest::BallTemplateLibrary::SetLoader([&](const std::string& folder) {
        return folder == "Balls/2" ? std::vector<BallController*>{other} : skin0;
    });
    // This file is what makes skin 2 a folder that exists; -3 and 5 have none and must end at skin
    // 0.
    WriteResource("Balls/2/0.json", "{}");
    struct Case {
        int stored;
        BallController* first;
    };
    const Case cases[] = {{2, other}, {-3, skin0[0]}, {5, skin0[0]}, {0, skin0[0]}};
    for (const Case& c : cases) {
        Zest::PlayerProgress::SetSelectedSkin(c.stored);
        auto* made = engine::GameObject::Create("Level")->AddComponent<Zest::LevelController>();
        EXPECT_EQ(made->GetBallTemplate(0), c.first) << c.stored;
    }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(LevelMovesTest, ASkinPickedInTheShopRebuildsTheSameLevelWithItsBalls) {
    WriteResource("Levels/Difficulty_" + std::to_string(Zest::ZestABTest::Difficulty()) + "/0.json",
                  R"({"EmptyBoxes":1,"Boxes":[[0,1],[1,0]]})");
    BallController* other = MakeBallTemplate("Other");
    std::vector<BallController*> skin0 = {level->GetBallTemplate(0), level->GetBallTemplate(1)};
    Zest::BallTemplateLibrary::SetLoader([&](const std::string& folder) {
        return folder == "Balls/2" ? std::vector<BallController*>{other, other} : skin0;
    });
    Zest::PlayerProgress::SetLevel(0);
    level->LoadLevel(0);
    ASSERT_TRUE(level->MoveBall(0, 2));
    Zest::ShopManager::SharedInstance()->OnShopItemSelected.Invoke(2);
    RunFrames(1);
    EXPECT_EQ(level->GetBallTemplate(0), other);
    EXPECT_EQ(Model(), (std::vector<std::vector<int>>{{0, 1}, {1, 0}, {}}));
    ExpectViewsAgreeWithTheModel();
    EXPECT_EQ(Zest::GameController::GameState, GameState::PLAY);
}

}  // namespace
}  // namespace gametest
