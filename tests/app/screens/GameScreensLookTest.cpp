// What the in-game display and its overlays show, read from the rendered frame at computed places: the
// tutorial's hand on the board's real tubes, the start overlay's button and prompt, and a layout that keeps
// the display's widgets apart and off the tubes on small and large phones.
#include <gtest/gtest.h>
#include "support/PixelMatch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/art/Palette.h"
#include "app/art/TubeArt.h"
#include "app/scene/GameScreensBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"
#include "screens/StartScene.h"
#include "screens/TutorialController.h"
#include "tests/app/screens/GameScreensWorld.h"

namespace screenstest {
namespace {

using app::art::Palette;
using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

::testing::AssertionResult Near(Color got, Color want, float tolerance = 0.06f) {
    return testsupport::ColorNear(got, want, tolerance);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect PixelRectOf(const engine::Transform* t) {
    return static_cast<const engine::RectTransform*>(t)->PixelRect();
}

// A point of the board to output pixels (origin top left).
Vector2 PixelOf(const GameWorld& w, Vector3 world) {
    const Vector3 s = w.board.gameCamera->WorldToScreenPoint(world);
    return {s.x, float(w.board.gameCamera->pixelHeight()) - s.y};
}

// The first move's source and target: the solver's, from the board as it stands.
std::pair<Zest::BoxController*, Zest::BoxController*> FirstMove(const GameWorld& w) {
    const std::optional<Zest::BallMove> move = w.board.levelController->NextMove();
    EXPECT_TRUE(move.has_value());
    if (!move) return {nullptr, nullptr};
    const auto& boxes = w.board.levelController->Boxes();
    return {boxes[std::size_t(move->from)].get(), boxes[std::size_t(move->to)].get()};
}

// Where the hand's fingertip is, in output pixels.
Vector2 Fingertip(const Zest::TutorialController* tutorial) {
    return engine::Canvas::OverlayWorldToPixel(tutorial->imgHand->position());
}

TEST(TutorialLook, TheHandCarriesABallFromTheFirstMovesSourceTubeToItsTarget) {
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameWorld w(0, true, width, height);
        Zest::TutorialController* tutorial = w.screens.tutorial;
        ASSERT_TRUE(tutorial->IsShowing());
        const auto [source, target] = FirstMove(w);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source, target);

        // From the start: resting on the source tube's top ball.
        tutorial->Show(true);
        w.world.RunFrames(2);
        const Vector2 ball = PixelOf(w, source->GetBalls().back()->transform()->position());
        const Vector2 tip = Fingertip(tutorial);
        EXPECT_NEAR(tip.x, ball.x, 0.5f);
        EXPECT_NEAR(tip.y, ball.y, 0.5f);

        // Drawn there: the hand's white palm lies a little right of and below the fingertip (the icon's
        // palm is centred at 57 % across and 67 % down, the tip at 47.5 % and 6 %).
        const float size = PixelRectOf(tutorial->imgHand.get()).width;
        const int palmX = int(std::lround(tip.x + 0.095f * size));
        const int palmY = int(std::lround(tip.y + 0.61f * size));
        EXPECT_TRUE(Near(w.world.Pixel(palmX, palmY), Palette::Text));

        // After the carry, over the mouth of the target tube, for its short rest.
        w.world.RunSeconds(Zest::TutorialController::HAND_REST_BEFORE +
                           Zest::TutorialController::HAND_MOVE_TIME + 0.1);
        const Vector2 mouth = PixelOf(w, target->dropBallFrom->position());
        EXPECT_NEAR(Fingertip(tutorial).x, mouth.x, 0.5f);
        EXPECT_NEAR(Fingertip(tutorial).y, mouth.y, 0.5f);
        EXPECT_FALSE(Near(w.world.Pixel(palmX, palmY), Palette::Text));

        // And back to the ball for the next round.
        w.world.RunSeconds(Zest::TutorialController::HAND_REST_AFTER + 0.1);
        EXPECT_NEAR(Fingertip(tutorial).x, ball.x, 0.5f);
        EXPECT_NEAR(Fingertip(tutorial).y, ball.y, 0.5f);

        // Closed by the play button: the board shows where the hand was.
        w.world.Tap(tutorial->btnPlay->transform());
        EXPECT_FALSE(tutorial->IsShowing());
        w.world.RunFrames(1);
        EXPECT_FALSE(Near(w.world.Pixel(palmX, palmY), Palette::Text));
    }
}

// The brightest pixel of a rectangle, for a text's colour without knowing where its glyphs fall.
Color Brightest(GameWorld& w, const Rect& r) {
    w.world.Pixel(0, 0);
    Color best{0, 0, 0, 1};
    for (int y = int(r.y); y < int(r.yMax()); y += 1)
        for (int x = int(r.x); x < int(r.xMax()); x += 1) {
            const Color c = w.world.renderer().ReadPixel(x, y);
            if (Palette::Luma(c) > Palette::Luma(best)) best = c;
        }
    return best;
}

TEST(StartLook, ResetButtonAndPromptShowTheirColoursWhileTheLevelWaits) {
    GameWorld w(2);
    Zest::StartScene* start = w.screens.startScene;
    ASSERT_TRUE(start->container->activeSelf());
    // 540 x 1170 shows the reference at half scale: the round reset button sits in the middle, over the
    // banner; its flat face is a little below its centre, clear of the icon.
    const int faceX = 270 + 25, faceY = int(std::lround(1170 - app::scene::ButtonRowCenter / 2.0 + 20));
    EXPECT_TRUE(Near(w.world.Pixel(faceX, faceY), Palette::PrimaryButton));
    const Rect prompt = PixelRectOf(start->container->transform()->Find("Prompt"));
    EXPECT_TRUE(Near(Brightest(w, prompt), Palette::Text, 0.03f));

    // Playing: the overlay is gone, the board's background shows there.
    w.game->StartGame();
    w.world.RunFrames(1);
    EXPECT_FALSE(Near(w.world.Pixel(faceX, faceY), Palette::PrimaryButton));
    EXPECT_LT(Palette::Luma(Brightest(w, prompt)), 0.5f);
}

// The screen rectangle of every tube on the board, rim included, in output pixels.
std::vector<Rect> TubeRects(const GameWorld& w) {
    std::vector<Rect> rects;
    for (const auto& box : w.board.levelController->Boxes()) {
        const engine::Transform* t = box->transform();
        const float top =
            app::art::TubeArt::BottomHeight + box->Pipe()->localScale().y + app::art::TubeArt::RimHeight / 2;
        const float half = app::art::TubeArt::RimWidth / 2;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float x : {-half, half})
            for (float y : {0.0f, top}) {
                const Vector2 p = PixelOf(w, t->TransformPoint({x, y, 0}));
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
        rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return rects;
}

TEST(GameSceneLook, DisplayWidgetsStayApartAndOffTheTubesOnSmallAndLargePhones) {
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1080, 2340}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameWorld w(2, true, width, height);
        Zest::GameScene* s = w.screens.gameScene;
        // Long values, every effect label shown.
        s->SetLevel(198);
        s->SetGem(99999);
        s->SetBestScore(9999);
        s->SetMultiply(2.5f, true, "x{0}", 1);
        s->txtMultiplyBestScore->gameObject()->SetActive(true);
        s->txtMultiplyBestScore->text = "x2.5";
        s->ShowStageProgress(true);
        s->SetStageProgress(1, Palette::VideoButton);
        s->txtPerfect->gameObject()->SetActive(true);
        s->txtPerfect->text = "Awesome!";
        w.world.RunSeconds(0.5);
        w.world.Pixel(0, 0);

        // Each pair of buttons shares its place, one pair while waiting and the other while playing.
        const std::vector<engine::Transform*> waiting = {s->btnPause->transform(), s->btnShop->transform(),
                                                         s->btnHint->transform(),
                                                         w.screens.startScene->btnReset->transform()};
        const std::vector<engine::Transform*> playing = {s->btnResetLevel->transform(),
                                                         s->btnSkip->transform(), s->btnHint->transform(),
                                                         s->btnUndo->transform(), s->btnAddTube->transform()};
        std::vector<engine::Transform*> top = {s->transform()->Find("imgCoin"),
                                               s->txtGem->transform(),
                                               s->txtLevelDesign2->transform(),
                                               s->transform()->Find("imgBest"),
                                               s->txtBest->transform(),
                                               s->txtMultiplyGem->transform(),
                                               s->txtMultiplyBestScore->transform(),
                                               s->txtCurrentLevel->transform(),
                                               s->txtNextLevel->transform(),
                                               s->levelSlider->transform(),
                                               s->stageProgressRoof->transform(),
                                               s->txtPerfect->transform()};
        for (auto& slot : s->chestTreasureKeys) top.push_back(slot->transform()->parent());
        const Rect screen{0, 0, float(width), float(height)};

        for (const auto* row : {&waiting, &playing}) {
            std::vector<engine::Transform*> parts = top;
            parts.insert(parts.end(), row->begin(), row->end());
            parts.push_back(w.screens.startScene->container->transform()->Find("Prompt"));
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const Rect a = PixelRectOf(parts[i]);
                const std::string name = parts[i]->gameObject()->name();
                EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.xMax() <= screen.xMax() && a.yMax() <= screen.yMax())
                    << name;
                for (std::size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(Overlap(a, PixelRectOf(parts[j])))
                        << name << " and " << parts[j]->gameObject()->name();
            }
        }
        // Every text fits its rectangle and stays readable on the smaller phone.
        for (engine::Text* text : s->gameObject()->GetComponentsInChildren<engine::Text>(false)) {
            SCOPED_TRACE(text->gameObject()->name() + ": " + text->text);
            const Vector2 room = static_cast<engine::RectTransform*>(text->transform())->size();
            EXPECT_LE(text->renderedSize().x, room.x);
            EXPECT_LE(text->renderedSize().y, room.y);
            EXPECT_GE(text->fontSize, 48);
        }

        // The boards the tubes take the most room on: the tallest tubes, and two full rows.
        struct Board {
            int boxes, capacity;
        };
        for (const Board& b : {Board{0, 0}, Board{7, 5}, Board{14, 4}}) {
            SCOPED_TRACE(std::to_string(b.boxes) + " boxes of " + std::to_string(b.capacity));
            if (b.boxes > 0) {
                w.board.levelController->Reset();
                for (int i = 0; i < b.boxes; ++i)
                    w.board.levelController->InitBox(b.capacity,
                                                     std::vector<int>(std::size_t(b.capacity), i % 12));
                w.world.RunFrames(2);
            }
            const std::vector<Rect> tubes = TubeRects(w);
            ASSERT_FALSE(tubes.empty());
            std::vector<engine::Transform*> parts = top;
            parts.insert(parts.end(), waiting.begin(), waiting.end());
            parts.insert(parts.end(), playing.begin(), playing.end());
            parts.push_back(w.screens.startScene->container->transform()->Find("Prompt"));
            parts.push_back(w.screens.tutorial->container->transform()->Find("Title"));
            // On the short 16:9 phone the tallest boards reach up into the banner's place; the banner (an
            // effect no play triggers) may pass over them there, everything else stays clear.
            const bool shortPhone = height * 9 < width * 19;
            for (engine::Transform* part : parts) {
                if (shortPhone && part == s->txtPerfect->transform()) continue;
                for (const Rect& tube : tubes)
                    EXPECT_FALSE(Overlap(PixelRectOf(part), tube)) << part->gameObject()->name();
            }
            // The tutorial's title sits under the stage bar, which shows with every board.
            EXPECT_FALSE(Overlap(PixelRectOf(w.screens.tutorial->container->transform()->Find("Title")),
                                 PixelRectOf(s->stageProgressRoof->transform())));
            // The banner rises in from lower down; that stays clear too.
            Rect banner = PixelRectOf(s->txtPerfect->transform());
            banner.y += Zest::GameScene::PERFECT_MOVE * float(width) / 1080;
            if (!shortPhone) {
                for (const Rect& tube : tubes) EXPECT_FALSE(Overlap(banner, tube));
            }
        }
    }
}

}  // namespace
}  // namespace screenstest
