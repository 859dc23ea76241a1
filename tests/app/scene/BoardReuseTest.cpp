#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "progress/PlayerProgress.h"
#include "support/PixelMatch.h"
#include "tests/app/scene/BoardWorld.h"

namespace boardtest {
namespace {

// A new board is built from the boxes and balls of the one before. Held against the same board built in
// a new run (an empty pool), object by object and pixel by pixel, it must not differ in anything.
class BoardReuseTest : public BoardWorld {
protected:
    // A: five boxes of 3 in skin 0; B: three of 4 in skin 1; C: nine of 2 in skin 1, as many 4s and 5s as
    // B and other ids.
    static constexpr int A = 0, B = 1, C = 2;
    void SetUp() override {
        WriteSkin(1);
        WriteLevel(A, R"({"EmptyBoxes":1,"Boxes":[[0,0,1],[1,1,0],[2,3,2],[3,2,3]]})");
        WriteLevel(B, R"({"EmptyBoxes":1,"Boxes":[[4,5,4,5],[5,4,5,4]]})");
        WriteLevel(C, R"({"EmptyBoxes":2,"Boxes":[[4,6],[6,4],[5,7],[7,5],[4,5],[5,4],[8,8]]})");
    }

    // A drop landing with its sound due, a refused drop shaking, a ball lifted with its glow, the hint on
    // show.
    void PlayOn(int from, int to, int refusedFrom, int refusedOnto, int lift) {
        ASSERT_TRUE(level->MoveBall(from, to));
        BallController* refused = Boxes()[std::size_t(refusedFrom)]->GetBalls().back();
        level->ReleaseBall(refused, TubeMiddle(Boxes()[std::size_t(refusedOnto)]), camera);
        ASSERT_EQ(refused->BelongToBox(), Boxes()[std::size_t(refusedFrom)]);
        level->TapBox(lift);
        ASSERT_NE(level->LiftedBall(), nullptr);
        ASSERT_TRUE(level->LiftedBall()->glow->activeSelf());
        level->ShowHint();
        ASSERT_NE(level->HintBall(), nullptr);
    }

    // A new run on the same data whose first board is `levelId` in `skin`.
    void Launch(int levelId, int skin) {
        Zest::PlayerProgress::SetLevel(levelId);
        Zest::PlayerProgress::SetSelectedSkin(skin);
        Render();
        Build();
        sound = AddSounds();
    }
    void Relaunch(int levelId, int skin) {
        Restart();
        Launch(levelId, skin);
    }

    // The board after a load, then after a frame (laid out) and after a second (at rest).
    struct Views {
        std::vector<std::string> atLoad, afterFrame, atRest;
        std::vector<engine::Color> pixels;
    };
    // Play goes on where the board was: the same state in both runs.
    Views Watch() {
        Zest::GameController::GameState = GameState::PLAY;
        Views v;
        v.atLoad = Describe();
        RunFrames(1);
        v.afterFrame = Describe();
        RunSeconds(1);
        v.atRest = Describe();
        v.pixels = Pixels();
        return v;
    }
    // The first line that differs, with the box or ball it belongs to.
    static void ExpectSameLines(const std::vector<std::string>& reused, const std::vector<std::string>& fresh,
                                const char* when) {
        EXPECT_EQ(reused.size(), fresh.size()) << when;
        for (std::size_t i = 0; i < std::min(reused.size(), fresh.size()); ++i)
            if (reused[i] != fresh[i]) {
                ADD_FAILURE() << when << ", line " << i << ":\n  reused: " << reused[i]
                              << "\n  fresh:  " << fresh[i];
                return;
            }
    }
    static void ExpectSame(const Views& reused, const Views& fresh) {
        ExpectSameLines(reused.atLoad, fresh.atLoad, "at the load");
        ExpectSameLines(reused.afterFrame, fresh.afterFrame, "after a frame");
        ExpectSameLines(reused.atRest, fresh.atRest, "at rest");
        ASSERT_EQ(reused.pixels.size(), fresh.pixels.size());
        for (std::size_t i = 0; i < fresh.pixels.size(); ++i)
            EXPECT_TRUE(testsupport::ColorNear(reused.pixels[i], fresh.pixels[i], 1.5f / 255))
                << "place " << i;
    }

    static std::string Text(engine::Vector3 v) {
        char out[96];
        std::snprintf(out, sizeof out, "(%.4f %.4f %.4f)", double(v.x), double(v.y), double(v.z));
        return out;
    }
    // Every object of a tree: name, switch, tag, layer, local placement, each component's switch.
    static void DescribeTree(const engine::GameObject* go, const std::string& indent,
                             std::vector<std::string>& out) {
        const engine::Transform* t = go->transform();
        std::string line = indent + go->name() + (go->activeSelf() ? " on " : " off ") + go->tag() + " " +
                           std::to_string(go->layer()) + " " + Text(t->localPosition()) + " " +
                           Text(t->localEulerAngles()) + " " + Text(t->localScale()) + " [";
        for (const auto& c : go->components()) line += c->enabled() ? "+" : "-";
        out.push_back(line + "]");
        for (const engine::Transform* child : t->children())
            DescribeTree(child->gameObject(), indent + "  ", out);
    }
    std::vector<std::string> Describe() const {
        std::vector<std::string> out;
        const auto boxes = Boxes();
        out.push_back(
            "grid children " + std::to_string(scene.grid->transform()->childCount()) + ", live boxes " +
            std::to_string(engine::Scene::Current().FindObjectsOfType<BoxController>().size()) +
            ", live balls " +
            std::to_string(engine::Scene::Current().FindObjectsOfType<BallController>().size()) +
            ", lifted " + std::to_string(level->LiftedBall() != nullptr) + ", hint " +
            std::to_string(level->HintBall() != nullptr) + ", won " + std::to_string(level->IsWon()));
        for (const BoxController* box : boxes) {
            out.push_back("box " + std::to_string(box->Capacity()) + " celebrated " +
                          std::to_string(box->PlayedFullAnimation()) + " hit " +
                          std::to_string(box->HittingBall() != nullptr) + " world " +
                          Text(box->transform()->position()) + " particles " +
                          std::to_string(box->clearBoxParticle->isPlaying()) + "/" +
                          std::to_string(box->clearBoxParticle->particleCount()));
            DescribeTree(box->gameObject(), "  ", out);
            for (const BallController* ball : box->GetBalls())
                out.push_back("  ball " + std::to_string(ball->BallId()) + " in " +
                              std::to_string(level->IndexOf(ball->BelongToBox())) + " lifted " +
                              std::to_string(ball->IsLifted()) + " dragged " +
                              std::to_string(ball->IsDragged()) + " landing " +
                              std::to_string(ball->IsLanding()) + " hit " +
                              std::to_string(ball->HittingBox() != nullptr) + " numbers " +
                              std::to_string(ball->BallHeight) + " " + std::to_string(ball->BallStartY) +
                              " " + std::to_string(ball->BallDistance));
        }
        return out;
    }
    // The colour at each ball, low on each tube, at each rim and over each mouth, from one frame.
    std::vector<engine::Color> Pixels() {
        std::vector<Vector2> places;
        for (const BoxController* box : Boxes()) {
            places.push_back(TubeMiddle(box));
            places.push_back(ScreenOf(box->Pipe()->TransformPoint({0, 1, 0})));
            places.push_back(ScreenOf(box->dropBallFrom->position()));
            for (const BallController* ball : box->GetBalls())
                places.push_back(ScreenOf(ball->transform()->position()));
        }
        renderer().RenderFrame();
        std::vector<engine::Color> out;
        for (Vector2 p : places) out.push_back(renderer().ReadPixel(int(p.x), int(float(height()) - p.y)));
        return out;
    }

    Zest::SoundController* sound = nullptr;
};

TEST_F(BoardReuseTest, ABoardMadeOfTheLastOnesObjectsIsABoardMadeAfresh) {
    Launch(A, 0);
    Start();
    auto box = [this](int i) { return Boxes()[std::size_t(i)]; };
    // A, played: box 0 solved and celebrating, a drop landing with its sound due, a refused drop
    // shaking, a ball lifted with its glow, the hint on show.
    Move(box(0), box(4));
    ASSERT_TRUE(level->MoveBall(1, 0));
    RunSeconds(0.45);
    ASSERT_TRUE(box(0)->PlayedFullAnimation());
    ASSERT_TRUE(box(0)->clearBoxParticle->isPlaying());
    PlayOn(2, 4, 3, 0, 1);
    const engine::Handle<BoxController> oldBox(box(2));
    const engine::Handle<BallController> oldBall(level->LiftedBall());
    const int drops = sound->PlayCount("ball_drop");

    // B with skin 1: fewer boxes, every ball new.
    Zest::PlayerProgress::SetLevel(B);
    ChangeBalls(1);
    // What held on to the old board's objects holds nothing.
    EXPECT_FALSE(oldBox);
    EXPECT_FALSE(oldBall);
    const Views reusedB = Watch();
    EXPECT_EQ(sound->PlayCount("ball_drop"), drops);

    EXPECT_EQ(level->KeptCopies(scene.boxTemplate->gameObject()), 2);

    // B played; then C, more boxes than A, made of every ball of B.
    PlayOn(0, 2, 0, 1, 1);
    std::vector<const engine::GameObject*> ballsOfB;
    for (BoxController* b : Boxes())
        for (BallController* ball : b->GetBalls()) ballsOfB.push_back(ball->gameObject());
    const int dropsInB = sound->PlayCount("ball_drop");
    Zest::PlayerProgress::SetLevel(C);
    LoadLevel(C);
    std::vector<const engine::GameObject*> ballsOfC;
    for (BoxController* b : Boxes())
        for (BallController* ball : b->GetBalls()) ballsOfC.push_back(ball->gameObject());
    for (const engine::GameObject* ball : ballsOfB)
        EXPECT_NE(std::find(ballsOfC.begin(), ballsOfC.end(), ball), ballsOfC.end());
    const Views reusedC = Watch();
    EXPECT_EQ(sound->PlayCount("ball_drop"), dropsInB);
    EXPECT_EQ(level->KeptCopies(scene.boxTemplate->gameObject()), 0);

    Relaunch(B, 1);
    game->SetupFinishedAndStartGame();
    const Views freshB = Watch();
    ExpectSame(reusedB, freshB);

    Relaunch(C, 1);
    game->SetupFinishedAndStartGame();
    const Views freshC = Watch();
    ExpectSame(reusedC, freshC);
}

// The first board of a run made of copies prepared ahead (behind the loading screen): all of them taken,
// the board as one made afresh.
TEST_F(BoardReuseTest, AFirstBoardOfCopiesMadeAheadIsABoardMadeAfresh) {
    Launch(C, 1);
    const engine::GameObject* boxTemplate = scene.boxTemplate->gameObject();
    const engine::GameObject* fours = level->GetBallTemplate(4)->gameObject();
    game->Prewarm(C);
    EXPECT_EQ(level->KeptCopies(boxTemplate), 10) << "nine boxes and the extra tube";
    EXPECT_EQ(level->KeptCopies(fours), 4);
    RunFrames(1);
    EXPECT_TRUE(Boxes().empty()) << "made ahead, nothing shows";
    game->SetupFinishedAndStartGame();
    EXPECT_EQ(level->KeptCopies(boxTemplate), 1);
    EXPECT_EQ(level->KeptCopies(fours), 0);
    const Views ahead = Watch();

    Relaunch(C, 1);
    game->SetupFinishedAndStartGame();
    ExpectSame(ahead, Watch());
}

// Balls made ahead are heard by the board from the start: dragged onto another box, a move it counts, and
// the next onto a ball of its colour.
TEST_F(BoardReuseTest, BallsMadeAheadArePlayedLikeNewOnes) {
    Launch(C, 1);
    game->Prewarm(C);
    Start();
    ASSERT_EQ(level->KeptCopies(level->GetBallTemplate(6)->gameObject()), 0) << "every 6 was made ahead";
    const auto boxes = Boxes();
    Move(boxes[0], boxes[7]);
    Move(boxes[1], boxes[8]);
    Move(boxes[1], boxes[7]);
    EXPECT_EQ(Ids(boxes[7]), (std::vector<int>{6, 6}));
    EXPECT_EQ(Ids(boxes[8]), (std::vector<int>{4}));
    EXPECT_TRUE(Ids(boxes[1]).empty());
    EXPECT_EQ(level->GetBoard().History().size(), 3u);
}

// Balls that waited out a board (switched off) are played again like new ones: dragged onto another box.
TEST_F(BoardReuseTest, BallsKeptThroughABoardWithoutThemCanBeDraggedAgain) {
    WriteLevel(3, R"({"EmptyBoxes":1,"Boxes":[[9]]})");
    Launch(A, 0);
    Start();
    LoadLevel(3);
    RunFrames(1);
    ASSERT_GT(level->KeptCopies(level->GetBallTemplate(2)->gameObject()), 0);
    LoadLevel(A);
    RunFrames(1);
    EXPECT_EQ(level->KeptCopies(level->GetBallTemplate(2)->gameObject()), 0);
    const auto boxes = Boxes();
    Move(boxes[2], boxes[4]);
    Move(boxes[3], boxes[4]);
    EXPECT_EQ(Ids(boxes[4]), (std::vector<int>{2, 3}));
    EXPECT_EQ(level->GetBoard().History().size(), 2u);
}

}  // namespace
}  // namespace boardtest
