#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/art/Palette.h"
#include "engine/core/Log.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

using engine::LogChannel;

class LevelLoadingTest : public BoardWorld {
protected:
    // The "LOAD LEVEL:" lines written while the capture ran, in order.
    static std::vector<std::string> LoadLines(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const std::string& line : log.Lines(LogChannel::Info)) {
            auto at = line.find("LOAD LEVEL:");
            // Cuts off whatever the log puts in front of the text, so the tests can compare whole
            // lines exactly.
            if (at != std::string::npos) out.push_back(line.substr(at));
        }
        return out;
    }
    // One list of ball ids per box in board order, with an empty list for an empty box, so a whole
    // board compares in one expression.
    std::vector<std::vector<int>> Board() const {
        std::vector<std::vector<int>> out;
        for (BoxController* box : Boxes()) out.push_back(Ids(box));
        return out;
    }
    std::vector<int> Capacities() const {
        std::vector<int> out;
        for (BoxController* box : Boxes()) out.push_back(box->Capacity());
        return out;
    }
};

TEST_F(LevelLoadingTest, TwoListsAndTwoEmptyBoxesMakeFourBoxesOfTheListsCapacity) {
    WriteLevel(0, R"({"EmptyBoxes":2,"Boxes":[[0,1,0,1],[1,0,1,0]]})");
    Build();
    Start();
    // The filled boxes come first, in the file's order, and the empty ones follow.
    EXPECT_EQ(Board(), (std::vector<std::vector<int>>{{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}));
    EXPECT_EQ(Capacities(), (std::vector<int>{4, 4, 4, 4}));
    ASSERT_TRUE(level->LevelData());
    EXPECT_EQ(level->LevelData()->EmptyBoxes, 2);

    // On the floor in a 2 x 2 grid: the first row behind the second, the first box of each row on the left.
    const auto boxes = Boxes();
    const Vector3 a = boxes[0]->transform()->position(), b = boxes[1]->transform()->position(),
                  c = boxes[2]->transform()->position(), d = boxes[3]->transform()->position();
    // The boxes are scaled to the screen, cells and gaps with them.
    const float scale = boxes[0]->transform()->localScale().x;
    // The distance between neighbouring box centres before scaling; it is multiplied by the boxes'
    // own scale because the whole grid shrinks or grows with the screen.
    const auto step = app::scene::BoardLayout::CellSize + app::scene::BoardLayout::Spacing;
    for (Vector3 p : {a, b, c, d}) EXPECT_NEAR(p.y, 0, 1e-5);
    for (BoxController* box : boxes) EXPECT_EQ(box->transform()->localScale(), Vector3(scale, scale, scale));
    EXPECT_NEAR(b.x - a.x, step.x * scale, 1e-4);
    EXPECT_GT(a.z - c.z, 0);
    EXPECT_NEAR(a.x, c.x, 1e-4);
    // Equal and opposite x positions mean the row is centred on x = 0.
    EXPECT_NEAR(a.x + b.x, 0, 1e-4);
    EXPECT_NEAR(b.z, a.z, 1e-4);
    EXPECT_NEAR(d.x, b.x, 1e-4);
    // The balls stand in their slots, upright in the box.
    const auto balls = boxes[1]->GetBalls();
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = balls[i]->transform()->localPosition();
        // The bottom ball sits at 0.5 and each next one 0.85 higher, so the fourth is at 0.5 +
        // 0.85 * 3 = 3.05.
        EXPECT_NEAR(p.y, 0.5f + 0.85f * float(i), 1e-4);
        EXPECT_NEAR(p.x, 0, 1e-4);
        EXPECT_NEAR(p.z, 0, 1e-4);
    }
    // Only the top ball of each filled box can be picked up.
    EXPECT_EQ(Touchable(boxes[0]), (std::vector<bool>{false, false, false, true}));
}

TEST_F(LevelLoadingTest, ListsOfDifferentLengthsGiveDifferentCapacities) {
    WriteLevel(0, R"({"EmptyBoxes":1,"Boxes":[[0,1,2],[2,1],[0,0,1,1,2]]})");
    Build();
    Start();
    // The last box is the empty one. It gets 3, the length of the first list, and not 5, the
    // longest.
    EXPECT_EQ(Capacities(), (std::vector<int>{3, 2, 5, 3}));
    // Pipes stretch by skin 0's 0.85 per slot.
    EXPECT_NEAR(Boxes()[2]->Pipe()->localScale().y, 0.85f * 5, 1e-5);
    // The empty box's pipe is 0.85 * 3 = 2.55 high, against 4.25 for the five-slot box: the height
    // follows the capacity, not the balls inside.
    EXPECT_NEAR(Boxes()[3]->Pipe()->localScale().y, 0.85f * 3, 1e-5);
}

TEST_F(LevelLoadingTest, BallsComeFromTheSkinFolderInIdOrder) {
    // Ids 10 and 11 are used with 2 because sorting the names as text would put Ball_10 before
    // Ball_2 and hand out the wrong balls.
    WriteLevel(0, R"({"EmptyBoxes":0,"Boxes":[[11,10,2]]})");
    Build();
    Start();
    ASSERT_EQ(level->BallTemplates().size(), 12u);
    const auto balls = Boxes()[0]->GetBalls();
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0]->gameObject()->name(), "Ball_11");
    EXPECT_EQ(balls[1]->gameObject()->name(), "Ball_10");
    EXPECT_EQ(balls[2]->gameObject()->name(), "Ball_2");
    EXPECT_TRUE(balls[0]->gameObject()->CompareTag("Ball"));
    EXPECT_EQ(balls[0]->gameObject()->layer(), engine::LayerMask::NameToLayer("Ball"));
    EXPECT_FLOAT_EQ(balls[0]->BallHeight, 0.85f);
    EXPECT_FLOAT_EQ(balls[0]->transform()->localScale().x, 0.8f);
}

TEST_F(LevelLoadingTest, ABallIdBeyondTheSkinIsLeftOutWithAnErrorLine) {
    // A level file cannot hold such an id (it is not a level then); a box made directly can.
    WriteLevel(0, R"({"EmptyBoxes":0,"Boxes":[[1,2,3]]})");
    Build();
    Start();
    engine::LogCapture log;
    // The templates have ids 0 to 11, so 12 is the first that does not exist.
    level->InitBox(3, {1, 12, 3});
    // The balls around the missing one are still made and close up, with no gap left for it.
    EXPECT_EQ(Ids(Boxes().back()), (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "ZestKit/LevelController: Ball ID: 12 is not available"));
}

TEST_F(LevelLoadingTest, ALevelPastTheLastFileRepeatsOneThirtyLevelsEarlier) {
    WriteLevels(0, 39);
    Build();
    engine::LogCapture log;
    LoadLevel(45);
    EXPECT_EQ(LoadLines(log),
              (std::vector<std::string>{"LOAD LEVEL:45 DIFFICULTY: 2", "LOAD LEVEL:15 DIFFICULTY: 2"}));
    EXPECT_EQ(Board(), (std::vector<std::vector<int>>{{3, 4}, {4, 3}, {}}));
    EXPECT_TRUE(log.Lines(LogChannel::Error).empty());

    log.Clear();
    LoadLevel(100);
    EXPECT_EQ(LoadLines(log),
              (std::vector<std::string>{"LOAD LEVEL:100 DIFFICULTY: 2", "LOAD LEVEL:10 DIFFICULTY: 2"}));
    EXPECT_EQ(Ids(Boxes()[0]), (std::vector<int>{10, 11}));
}

TEST_F(LevelLoadingTest, TheDifficultyPicksTheFolder) {
    WriteLevel(0, R"({"EmptyBoxes":0,"Boxes":[[5]]})", 2);
    WriteLevel(0, R"({"EmptyBoxes":0,"Boxes":[[6]]})", 3);
    Build();
    LoadLevel(0);
    EXPECT_EQ(Board(), (std::vector<std::vector<int>>{{5}}));
}

TEST_F(LevelLoadingTest, ANegativeLevelLoadsLevelZero) {
    WriteLevels(0, 39);
    Build();
    engine::LogCapture log;
    LoadLevel(-3);
    EXPECT_EQ(LoadLines(log),
              (std::vector<std::string>{"LOAD LEVEL:-3 DIFFICULTY: 2", "LOAD LEVEL:0 DIFFICULTY: 2"}));
    EXPECT_EQ(Board(), (std::vector<std::vector<int>>{{0, 1}, {1, 0}, {}}));
}

TEST_F(LevelLoadingTest, AFallbackThatSkipsBelowZeroEndsAtLevelZero) {
    WriteLevels(0, 9);
    Build();
    engine::LogCapture log;
    LoadLevel(25);
    EXPECT_EQ(LoadLines(log),
              (std::vector<std::string>{"LOAD LEVEL:25 DIFFICULTY: 2", "LOAD LEVEL:0 DIFFICULTY: 2"}));
    EXPECT_EQ(Ids(Boxes()[0]), (std::vector<int>{0, 1}));
}

TEST_F(LevelLoadingTest, WithNoLevelFileAtAllTheBuiltInBoardIsShownWithAnErrorLine) {
    WriteLevel(50, R"({"EmptyBoxes":0,"Boxes":[[1]]})");  // never reached from 35
    Build();
    engine::LogCapture log;
    LoadLevel(35);
    EXPECT_EQ(LoadLines(log),
              (std::vector<std::string>{"LOAD LEVEL:35 DIFFICULTY: 2", "LOAD LEVEL:0 DIFFICULTY: 2"}));
    EXPECT_EQ(Board(), (std::vector<std::vector<int>>{{1, 1, 0}, {0, 0, 1}, {}, {}}));
    EXPECT_TRUE(level->LevelData());
    EXPECT_EQ(log.Count("No level file for level 35 in difficulty 2"), 1);
    EXPECT_EQ(log.Lines(LogChannel::Error).size(), 1u);
}

TEST_F(LevelLoadingTest, ALevelFileThatIsNotALevelIsTreatedAsMissing) {
    WriteLevels(0, 39);
    WriteLevel(37, "{\"EmptyBoxes\":1,\"Boxes\":[[1,2]");
    WriteLevel(38, R"({"EmptyBoxes":1,"Boxes":"many"})");
    WriteLevel(39, R"({"EmptyBoxes":2,"Boxes":[]})");
    Build();
    const std::pair<int, int> cases[] = {{37, 7}, {38, 8}, {39, 9}};
    for (auto [broken, fallback] : cases) {
        engine::LogCapture log;
        LoadLevel(broken);
        EXPECT_EQ(LoadLines(log),
                  (std::vector<std::string>{"LOAD LEVEL:" + std::to_string(broken) + " DIFFICULTY: 2",
                                            "LOAD LEVEL:" + std::to_string(fallback) + " DIFFICULTY: 2"}));
        EXPECT_TRUE(
            log.Contains(LogChannel::Error, "ZestKit/LevelController: Level file Levels/Difficulty_2/" +
                                                std::to_string(broken) + " is not a valid level"));
        EXPECT_EQ(Ids(Boxes()[0]), (std::vector<int>{fallback % 12, (fallback + 1) % 12}));
    }
}

TEST_F(LevelLoadingTest, LoadingAgainReplacesTheBoardAtTheEndOfTheFrame) {
    WriteLevels(0, 3);
    Build();
    LoadLevel(1);
    RunFrames(1);
    const auto old = Boxes();
    std::vector<engine::Handle<BoxController>> handles(old.begin(), old.end());
    LoadLevel(2);
    EXPECT_EQ(Boxes().size(), 3u);
    RunFrames(1);
    for (auto& h : handles) EXPECT_FALSE(h);
    EXPECT_EQ(scene.grid->transform()->childCount(), 3);
}

TEST_F(LevelLoadingTest, ChangingTheSkinRebuildsTheSameLevelFromItsFile) {
    WriteSkin(1);
    WriteLevel(0, R"({"EmptyBoxes":1,"Boxes":[[0,1],[1,0]]})");
    Build();
    Start();
    Move(Boxes()[0], Boxes()[2]);
    ASSERT_EQ(Ids(Boxes()[2]), (std::vector<int>{1}));
    const GameState before = Zest::GameController::GameState;
    const BallController* classic = level->GetBallTemplate(0);
    ChangeBalls(1);
    RunFrames(1);
    // The moves made are gone; the state is as it was.
    EXPECT_EQ(Board(), (std::vector<std::vector<int>>{{0, 1}, {1, 0}, {}}));
    EXPECT_EQ(Zest::GameController::GameState, before);
    ASSERT_EQ(level->BallTemplates().size(), 12u);
    EXPECT_NE(level->GetBallTemplate(0), classic);
    // Back to skin 0: its templates are made once per run.
    ChangeBalls(0);
    EXPECT_EQ(level->GetBallTemplate(0), classic);
}

}  // namespace
}  // namespace boardtest
