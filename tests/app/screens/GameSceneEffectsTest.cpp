// The in-game display's effects in the real scene: the stage bar, the multiplier labels, the gain texts, the
// praise banner and the key flight of a won level; the lose overlay's retry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "kit/SoundController.h"
#include "rules/GameRules.h"
#include "screens/GameScene.h"
#include "screens/LoseScene.h"
#include "tests/app/screens/GameScreensWorld.h"

namespace screenstest {
namespace {

using engine::Vector2;
using engine::Vector3;
using Zest::GameScene;

TEST(GameSceneEffects, StagePercentIsCutTowardZeroAndClampedAndTheBarFillsToTheValue) {
    GameWorld w(2);
    GameScene* s = w.screens.gameScene;
    // The flow shows the bar with the board: nothing solved yet.
    EXPECT_TRUE(s->stageProgressRoof->activeInHierarchy());
    EXPECT_EQ(s->textStagePercent->text, "0%");

    struct Case {
        float progress;
        const char* percent;
    };
    const engine::Color colour{0.2f, 0.4f, 0.8f, 1};
    for (const Case& c :
         {Case{0.999f, "99%"}, Case{1.5f, "100%"}, Case{-0.2f, "0%"}, Case{0.5f, "50%"}, Case{0.07f, "7%"}}) {
        SCOPED_TRACE(c.progress);
        s->SetStageProgress(c.progress, colour);
        EXPECT_EQ(s->textStagePercent->text, c.percent);
        w.world.RunSeconds(0.4);
        EXPECT_FLOAT_EQ(s->imgStageProgress->fillAmount, c.progress);
        EXPECT_EQ(s->imgStageProgress->color, colour);
    }
    s->ShowStageProgress(false);
    EXPECT_FALSE(s->stageProgressRoof->activeSelf());
}

TEST(GameSceneEffects, MultiplierShowsOnlyTheChosenLabelAndNoneBelowTheThreshold) {
    GameWorld w(2);
    GameScene* s = w.screens.gameScene;
    struct Case {
        float multiply;
        bool forGem;
        const char* format;
        float threshold;
        bool gemShown, bestShown;
        const char* text;
    };
    for (const Case& c :
         {Case{2.5f, true, "x{0}", 1, true, false, "x2.5"}, Case{3, false, "x{0}", 2, false, true, "x3"},
          Case{2, true, "{0} times", 2, true, false, "2 times"},
          Case{1.5f, true, "x{0}", 2, false, false, "x1.5"},
          Case{0.5f, false, "x{0}", 1, false, false, "x0.5"}}) {
        SCOPED_TRACE(c.text);
        s->SetMultiply(c.multiply, c.forGem, c.format, c.threshold);
        EXPECT_EQ(s->txtMultiplyGem->gameObject()->activeSelf(), c.gemShown);
        EXPECT_EQ(s->txtMultiplyBestScore->gameObject()->activeSelf(), c.bestShown);
        EXPECT_EQ((c.forGem ? s->txtMultiplyGem : s->txtMultiplyBestScore)->text, c.text);
        w.world.RunSeconds(0.5);
    }

    // It pulses, and a second call during the pulse still leaves the label at its own size.
    engine::Transform* label = s->txtMultiplyGem->transform();
    const Vector3 own = label->localScale();
    s->SetMultiply(2, true, "x{0}", 1);
    w.world.RunSeconds(0.15);
    EXPECT_GT(label->localScale().x, own.x);
    s->SetMultiply(3, true, "x{0}", 1);
    w.world.RunSeconds(0.5);
    EXPECT_EQ(label->localScale(), own);
}

// The display's gain text that reads `text`, live or given back to the pool.
engine::GameObject* GainText(const engine::Text* target, const std::string& text) {
    for (engine::Transform* t : target->transform()->parent()->children())
        if (auto* label = t->gameObject()->GetComponent<engine::Text>(); label && label != target)
            if (label->text == text) return t->gameObject();
    return nullptr;
}

TEST(GameSceneEffects, AGainTextLandsCallsBackOnceBeforeThePulseEndsAndGoesBackToThePool) {
    GameWorld w(2);
    GameScene* s = w.screens.gameScene;
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    engine::Transform* best = s->txtBest->transform();
    const int children = best->parent()->childCount();

    int calls = 0;
    std::string bestAtCall;
    s->SetBestScoreWithAnimation(5, 12, false, [&] {
        ++calls;
        bestAtCall = s->txtBest->text;
    });
    engine::GameObject* gain = GainText(s->txtBest.get(), "+5");
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(gain->activeSelf());
    // Behind the best score, at the normal template's scale.
    EXPECT_LT(gain->transform()->GetSiblingIndex(), best->GetSiblingIndex());
    EXPECT_EQ(gain->transform()->localScale(), s->txtFloatingNormal->transform()->localScale());

    int frames = 0;
    while (calls == 0 && frames++ < 120) w.world.RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bestAtCall, "12");
    EXPECT_FALSE(gain->activeSelf());
    EXPECT_EQ(pool.CountReleased(s->txtFloatingNormal.get()), 1);
    // The pulse is still to come when the caller goes on.
    w.world.RunSeconds(0.1);
    EXPECT_GT(best->localScale().x, 1.01f);
    w.world.RunSeconds(0.5);
    EXPECT_EQ(best->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(calls, 1);

    // Landed a little beside the best score, within half a game-world unit.
    const float unit = w.board.gameCamera->projector().PixelsPerUnit(1);
    EXPECT_LE(std::fabs(gain->transform()->position().x - best->position().x), 0.5f * unit + 0.01f);
    EXPECT_FLOAT_EQ(gain->transform()->position().y, best->position().y);

    // The next gain reuses the text; the coins' lands on them exactly.
    s->SetGemWithAnimation(7, 30, false, nullptr);
    EXPECT_EQ(GainText(s->txtGem.get(), "+7"), gain);
    EXPECT_EQ(best->parent()->childCount(), children + 1);
    EXPECT_EQ(pool.CountReleased(s->txtFloatingNormal.get()), 0);
    w.world.RunSeconds(1);
    EXPECT_EQ(s->txtGem->text, "30");
    EXPECT_EQ(gain->transform()->position(), s->txtGem->transform()->position());

    // A multiplied gain comes from its own template, at the normal one's scale.
    s->SetGemWithAnimation(9, 40, true, nullptr);
    engine::GameObject* multiplied = GainText(s->txtGem.get(), "+9");
    ASSERT_NE(multiplied, nullptr);
    EXPECT_NE(multiplied, gain);
    EXPECT_EQ(multiplied->transform()->localScale(), s->txtFloatingNormal->transform()->localScale());
    w.world.RunSeconds(1);
    EXPECT_EQ(pool.CountReleased(s->txtFloatingMultiply.get()), 1);
}

TEST(GameSceneEffects, TheBestScoreGainsSpreadAroundTheTarget) {
    GameWorld w(2);
    GameScene* s = w.screens.gameScene;
    engine::Random::InitState(11);
    const float target = s->txtBest->transform()->position().x;
    const float unit = w.board.gameCamera->projector().PixelsPerUnit(1);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 12; ++i) {
        s->SetBestScoreWithAnimation(1, i, false, nullptr);
        w.world.RunSeconds(0.8);
        engine::GameObject* gain = GainText(s->txtBest.get(), "+1");
        ASSERT_NE(gain, nullptr);
        const float x = gain->transform()->position().x - target;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_GE(lowest, -0.5f * unit - 0.01f);
    EXPECT_LE(highest, 0.5f * unit + 0.01f);
    // Visibly apart on screen, not a sub-pixel jitter.
    EXPECT_GT(highest - lowest, 0.3f * unit);
}

TEST(GameSceneEffects, PraiseBannerRisesInStaysAndRisesOutBackToItsPlace) {
    GameWorld w(2);
    GameScene* s = w.screens.gameScene;
    auto* rt = static_cast<engine::RectTransform*>(s->txtPerfect->transform());
    const Vector2 home = rt->anchoredPosition();
    EXPECT_FALSE(s->txtPerfect->gameObject()->activeSelf());

    s->StartRoutine(s->ShowPerfect("Perfect!"));
    EXPECT_TRUE(s->txtPerfect->gameObject()->activeSelf());
    EXPECT_EQ(s->txtPerfect->text, "Perfect!");
    EXPECT_EQ(rt->anchoredPosition(), Vector2(home.x, home.y - GameScene::PERFECT_MOVE));
    EXPECT_EQ(s->txtPerfect->color.a, 0);
    w.world.RunSeconds(0.15);
    EXPECT_GT(s->txtPerfect->color.a, 0);
    EXPECT_LT(rt->anchoredPosition().y, home.y);

    w.world.RunSeconds(0.9);  // 1.05 s: risen in, fully shown
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, home.y);
    EXPECT_FLOAT_EQ(s->txtPerfect->color.a, 1);
    w.world.RunSeconds(0.3);  // 1.35 s: on its way out
    EXPECT_GT(rt->anchoredPosition().y, home.y);
    EXPECT_LT(s->txtPerfect->color.a, 1);
    EXPECT_TRUE(s->txtPerfect->gameObject()->activeSelf());

    w.world.RunSeconds(0.4);  // 1.75 s: gone
    EXPECT_FALSE(s->txtPerfect->gameObject()->activeSelf());
    EXPECT_EQ(rt->anchoredPosition(), home);
    w.world.RunSeconds(0.5);
    EXPECT_EQ(rt->anchoredPosition(), home);
}

class KeyFlightTest : public ::testing::Test {
protected:
    // Seconds from the winning drop until the state is WIN; the board is solved up to its last move first.
    double SecondsToWin(GameWorld& w) {
        EXPECT_TRUE(w.PlayAllButTheLastMove());
        const std::optional<Zest::BallMove> last = w.board.levelController->NextMove();
        EXPECT_TRUE(last.has_value());
        if (!last) return 0;
        const auto& boxes = w.board.levelController->Boxes();
        w.DragTopBall(boxes[std::size_t(last->from)].get(), boxes[std::size_t(last->to)].get());
        int frames = 0;
        while (Zest::GameController::GameState != Zest::GameState::WIN && frames < 600) {
            w.world.RunFrames(1);
            ++frames;
            if (frames == 32) keyShownAt = KeyPlace(w);
            if (!particlesAt && w.board.winParticle->isPlaying()) particlesAt = frames / 60.0;
        }
        return frames / 60.0;
    }
    // Where the floating key is on screen, in pixels from the bottom left; none while hidden.
    static std::optional<Vector2> KeyPlace(GameWorld& w) {
        engine::GameObject* key = w.screens.gameScene->chestTreasureKey.get();
        if (!key->activeInHierarchy()) return std::nullopt;
        return w.world.ScreenPointOf(key->transform());
    }
    static std::vector<bool> Lit(GameWorld& w) {
        std::vector<bool> lit;
        for (auto& slot : w.screens.gameScene->chestTreasureKeys) lit.push_back(slot->activeSelf());
        return lit;
    }
    static int Treasures() { return Zest::SoundController::SharedInstance->PlayCount("treasure_found"); }

    std::optional<Vector2> keyShownAt;
    std::optional<double> particlesAt;
};

TEST_F(KeyFlightTest, AKeyDueFliesFromTheMiddleIntoTheNextSlotAndLengthensTheWin) {
    GameWorld w(3);
    w.game->SetChestTreasureKeys(1);
    w.game->SetTrackLevelShowChestTreasure(5);
    const int treasures = Treasures();
    // 0.5 s, the flight up to its move (a frame and 0.8 s), 1 s, the particles, 2 s.
    EXPECT_NEAR(SecondsToWin(w), 0.5 + 1.0 / 60 + 0.8 + 1 + 2, 0.05);
    EXPECT_EQ(Treasures(), treasures + 1);
    EXPECT_EQ(w.game->ChestTreasureKeys(), 2);
    EXPECT_EQ(w.game->TrackLevelShowChestTreasure(), 0);
    EXPECT_EQ(Lit(w), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(w.screens.gameScene->chestTreasureKey->activeSelf());
    ASSERT_TRUE(particlesAt.has_value());
    EXPECT_NEAR(*particlesAt, 0.5 + 1.0 / 60 + 0.8 + 1, 0.05);
    // Shown in the middle of the 540 x 1170 screen, growing there before it flies.
    ASSERT_TRUE(keyShownAt.has_value());
    EXPECT_NEAR(keyShownAt->x, 270, 1);
    EXPECT_NEAR(keyShownAt->y, 585, 1);
}

TEST_F(KeyFlightTest, TheKeyEndsOnItsSlotAtTheSlotsSize) {
    GameWorld w(3);
    GameScene* s = w.screens.gameScene;
    engine::Transform* slot = s->GetNextChestTreasureKey();
    ASSERT_NE(slot, nullptr);
    auto* key = static_cast<engine::RectTransform*>(s->chestTreasureKey->transform());
    // As the flow does: the rules pay the key, then the flight shows it arriving.
    s->ExpectChestTreasureKey();
    Zest::GameRules::CollectChestKey();
    s->StartRoutine(s->ShowCollectedChestTreasureKeyWithAnimation(slot));
    w.world.RunSeconds(0.2);
    // Growing while it turns, then grown and turned once round.
    EXPECT_GT(key->localScale().x, 0.1f);
    EXPECT_LT(key->localScale().x, 1);
    EXPECT_GT(engine::Quaternion::Angle(key->localRotation(), engine::Quaternion::identity()), 30);
    w.world.RunSeconds(0.4);
    EXPECT_EQ(key->localScale(), Vector3(1, 1, 1));
    EXPECT_LT(engine::Quaternion::Angle(key->localRotation(), engine::Quaternion::identity()), 0.5f);
    w.world.RunSeconds(0.9);
    EXPECT_TRUE(key->gameObject()->activeSelf());
    // Paid, but its slot stays dark while it flies.
    EXPECT_EQ(w.game->ChestTreasureKeys(), 1);
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    w.world.RunSeconds(0.2);
    // Landed: on the slot at the slot's size, hidden, and the slot lit.
    const engine::Rect on = key->PixelRect();
    const engine::Rect target = static_cast<engine::RectTransform*>(slot)->PixelRect();
    EXPECT_NEAR(on.center().x, target.center().x, 0.5f);
    EXPECT_NEAR(on.center().y, target.center().y, 0.5f);
    EXPECT_NEAR(on.width, target.width, 1);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    EXPECT_EQ(w.game->ChestTreasureKeys(), 1);
    EXPECT_TRUE(slot->gameObject()->activeSelf());
}

TEST_F(KeyFlightTest, NoKeyEarlyInTheCountOrWithEverySlotLit) {
    struct Case {
        const char* name;
        int keys, sinceLastKey;
    };
    for (const Case& c : {Case{"CounterAtOne", 0, 1}, Case{"AllSlotsLit", 3, 6}}) {
        SCOPED_TRACE(c.name);
        GameWorld w(3);
        w.game->SetChestTreasureKeys(c.keys);
        w.game->SetTrackLevelShowChestTreasure(c.sinceLastKey);
        const int treasures = Treasures();
        EXPECT_NEAR(SecondsToWin(w), 3.0, 0.05);
        ASSERT_TRUE(particlesAt.has_value());
        EXPECT_NEAR(*particlesAt, 1.0, 0.05);
        EXPECT_EQ(Treasures(), treasures);
        EXPECT_FALSE(keyShownAt.has_value());
        // No key was added; three keys open the chest screen with the win screen, which spends them.
        EXPECT_EQ(w.game->ChestTreasureKeys(), c.keys >= 3 ? 0 : c.keys);
        EXPECT_EQ(w.game->TrackLevelShowChestTreasure(), c.sinceLastKey);
    }
}

TEST(LoseScene, RetryPlaysTheButtonSoundAndHandsBackOnceEvenWhenPressedTwice) {
    GameWorld w(2);
    Zest::LoseScene* lose = w.screens.loseScene;
    Zest::SoundController* sound = Zest::SoundController::SharedInstance.get();
    const int failed = sound->PlayCount("level_failed");
    int handedBack = 0;
    lose->Show([&] { ++handedBack; });
    EXPECT_EQ(sound->PlayCount("level_failed"), failed + 1);
    EXPECT_TRUE(lose->TxtCheering->text == "Pretty Close!" || lose->TxtCheering->text == "Almost!");
    // The retry button comes a frame later, once the fade has begun.
    EXPECT_FALSE(lose->btnRetryLevel->gameObject()->activeSelf());
    w.world.RunFrames(2);
    EXPECT_TRUE(lose->btnRetryLevel->gameObject()->activeInHierarchy());
    w.world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(lose->container->alpha, 1);

    const int buttons = sound->PlayCount("button");
    w.world.Tap(lose->btnRetryLevel->transform());
    EXPECT_EQ(handedBack, 1);
    EXPECT_EQ(sound->PlayCount("button"), buttons + 1);
    w.world.RunFrames(2);
    w.world.Tap(lose->btnRetryLevel->transform());
    EXPECT_EQ(handedBack, 1);
    // Still fading out; hidden once the fade is over.
    EXPECT_TRUE(lose->container->gameObject()->activeSelf());
    w.world.RunSeconds(0.6);
    EXPECT_FALSE(lose->container->gameObject()->activeSelf());
    EXPECT_EQ(lose->container->alpha, 0);
    EXPECT_EQ(handedBack, 1);
}

}  // namespace
}  // namespace screenstest
