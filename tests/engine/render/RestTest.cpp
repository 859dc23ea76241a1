// At rest the engine draws nothing and says so; each kind of change draws again and then rests; a loop
// that sleeps until the next thing is due wakes in time for it (simulated clock).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "RenderTestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using rendertest::kBlue;
using rendertest::kRed;
using rendertest::SolidTexture;
using rendertest::World;

namespace {

// Hosts routines and timed calls.
class Host : public Script<Host> {};

struct Rest : ::testing::Test {
    World w;
    Camera* camera = nullptr;
    SpriteRenderer* sprite = nullptr;
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Host* host = nullptr;

    Rest() {
        Log::SetEchoToStderr(false);
        camera = w.AddCamera({0, 0, -10});
        sprite = w.AddSprite(kRed, {0, 0, 0});
        GameObject* canvasObject = GameObject::Create("Canvas");
        RectTransform::Of(canvasObject);
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        canvas->Refresh();
        image = Element("Image")->AddComponent<Image>();
        image->color = kBlue;
        text = Element("Label")->AddComponent<Text>();
        text->text = "Level 4";
        host = GameObject::Create("Host")->AddComponent<Host>();
        Settle();
    }

    GameObject* Element(const char* name) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        RectTransform* rt = RectTransform::Of(go);
        rt->SetSizeDelta({400, 120});
        rt->SetAnchoredPosition({0, 600});  // clear of the sprite
        return go;
    }

    long long drawn() const { return w.renderer.framesDrawn(); }

    // Frames until nothing moves (at least one), as a loop that rests would run them; the frames drawn.
    long long Settle(int maxFrames = 900) {
        const long long before = drawn();
        int frames = 0;
        do {
            w.engine.Frame();
        } while (w.engine.IsMoving() && ++frames < maxFrames);
        EXPECT_LT(frames, maxFrames) << "still moving";
        return drawn() - before;
    }
};

TEST_F(Rest, ASceneAtRestDrawsNothingAndHasNothingDue) {
    EXPECT_FALSE(w.engine.IsMoving());
    EXPECT_EQ(w.engine.SecondsUntilDue(), NothingDue);
    const long long before = drawn();
    // A test frame is still a frame: game time goes on, nothing is drawn.
    const auto frames = Time::frameCount();
    w.engine.RunFrames(120);
    EXPECT_EQ(Time::frameCount(), frames + 120);
    EXPECT_EQ(drawn(), before);
    EXPECT_EQ(w.renderer.framesPresented(), before);
    EXPECT_FALSE(w.engine.IsMoving());
    // The frame kept is the one shown.
    EXPECT_TRUE(rendertest::Near(w.PixelAt(*camera, {0, 0, 0}), kRed));
}

TEST_F(Rest, EachKindOfChangeDrawsAgainThenRests) {
    auto stream = Texture::Streaming(4, 4);
    struct Case {
        const char* name;
        std::function<void()> change;
        int drawnAtLeast;
    } cases[] = {
        {"a sprite moved",
         [&] {
             sprite->transform()->SetPosition({1, 0, 0});
         },
         1},
        {"a sprite recoloured", [&] { sprite->color = kBlue; }, 1},
        {"a sprite's picture swapped", [&] { sprite->sprite = Sprite(SolidTexture(kRed)); }, 1},
        {"a video's new frame",
         [&] {
             static std::vector<unsigned char> pixels(4 * 4 * 4, 200);
             if (sprite->sprite.texture != stream) {
                 sprite->sprite = Sprite(stream);
                 return;
             }
             pixels[0] ^= 0xFF;
             stream->Update(pixels.data(), 4 * 4);
         },
         1},
        {"an object deactivated", [&] { sprite->gameObject()->SetActive(false); }, 1},
        {"an object activated", [&] { sprite->gameObject()->SetActive(true); }, 1},
        {"an image recoloured", [&] { image->color = kRed; }, 1},
        {"an image's sprite set", [&] { image->sprite = SolidTexture(kBlue); }, 1},
        {"a text changed", [&] { text->text = "Level 5"; }, 1},
        {"the camera moved",
         [&] {
             camera->transform()->SetPosition({0.5f, 0, -10});
         },
         1},
        {"the output resized", [&] { w.renderer.Resize(500, 1000); }, 1},
        {"the output invalidated (exposed)", [&] { w.renderer.Invalidate(); }, 1},
        {"a tween",
         [&] {
             Tweens::DOMove(sprite->transform(), {2, 1, 0}, 0.5f);
         },
         29},
        {"a tween after a delay",
         [&] {
             Tweens::DOMove(sprite->transform(), {0, 0, 0}, 0.25f).SetDelay(0.25f);
         },
         14},
        {"a routine moving it frame after frame",
         [&] {
             host->StartRoutine([](Transform* t) -> Routine {
                 for (int i = 0; i < 10; ++i) {
                     t->SetPosition(t->position() + Vector3{0.05f, 0, 0});
                     co_await NextFrame();
                 }
             }(sprite->transform()));
         },
         9},  // the first step runs in the start call, before a frame
        {"particles",
         [&] {
             auto* ps = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
             ps->startLifetime = {0.3f, 0.4f};
             ps->Play();
         },
         18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_GE(Settle(), c.drawnAtLeast);
        EXPECT_FALSE(w.engine.IsMoving());
        const long long rested = drawn();
        w.engine.RunFrames(30);
        EXPECT_EQ(drawn(), rested);
    }
}

TEST_F(Rest, AHeldPointerKeepsFramesRunningWithoutDrawingWhatDidNotChange) {
    auto& input = w.engine.GetService<Input>();
    input.QueuePointer({PointerPhase::Down, {10, 10}});
    EXPECT_TRUE(w.engine.IsMoving());
    const long long before = drawn();
    w.engine.RunFrames(20);
    EXPECT_TRUE(w.engine.IsMoving());
    EXPECT_EQ(drawn(), before);
    input.QueuePointer({PointerPhase::Up, {10, 10}});
    w.engine.Frame();
    EXPECT_FALSE(w.engine.IsMoving());
}

TEST_F(Rest, AFrameAskedForIsTheNextOneOnly) {
    w.engine.RequestFrame();
    EXPECT_TRUE(w.engine.IsMoving());
    EXPECT_EQ(w.engine.SecondsUntilDue(), 0);
    w.engine.Frame();
    EXPECT_FALSE(w.engine.IsMoving());
}

// A loop that sleeps as long as it is told, and what it then finds.
TEST_F(Rest, WhatIsDueWakesTheLoopInTime) {
    bool happened = false;
    struct Case {
        const char* name;
        float timeScale;
        double realSeconds;  // until it is due, from when it was set up
        std::function<void()> setUp;
    } cases[] = {
        {"a routine's wait of 2 s", 1, 2.0,
         [&] {
             host->StartRoutine([](bool* done, Transform* t) -> Routine {
                 co_await WaitForSeconds(2);
                 *done = true;
                 t->SetPosition(t->position() + Vector3{0.2f, 0, 0});
             }(&happened, sprite->transform()));
         }},
        {"a routine's wait of 2 s at half speed", 0.5f, 4.0,
         [&] {
             host->StartRoutine([](bool* done) -> Routine {
                 co_await WaitForSeconds(2);
                 *done = true;
             }(&happened));
         }},
        {"a routine's wait of 2 s of real time, the game stopped", 0, 2.0,
         [&] {
             host->StartRoutine([](bool* done) -> Routine {
                 co_await WaitForSecondsRealtime(2);
                 *done = true;
             }(&happened));
         }},
        {"a timed call in 1.5 s", 1, 1.5, [&] { host->Invoke("call", 1.5f, [&] { happened = true; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        happened = false;
        Time::SetTimeScale(c.timeScale);
        const double start = Time::unscaledTimeAsDouble();
        c.setUp();
        Settle();
        const double due = w.engine.SecondsUntilDue();
        const double elapsed = Time::unscaledTimeAsDouble() - start;
        EXPECT_NEAR(due, c.realSeconds - elapsed, 1e-6);
        // Woken a little early (another event): not yet.
        w.engine.PassTime(due - 0.1);
        w.engine.Frame();
        EXPECT_FALSE(happened);
        // Asleep again until it is due, then one frame.
        w.engine.PassTime(w.engine.SecondsUntilDue());
        w.engine.Frame();
        EXPECT_TRUE(happened);
        Time::SetTimeScale(1);
        Settle();
        EXPECT_EQ(w.engine.SecondsUntilDue(), NothingDue);
    }
}

// In the background the game's timers and tweens stand still: a resting loop sleeps until the next wait
// on real time, however long the player stays away, and the game's waits come due after the return.
TEST_F(Rest, PausedOnlyRealTimeIsDueAndTheGamesTimersWaitForTheResume) {
    bool game = false, unscaled = false, real = false;
    host->StartRoutine([](bool* done) -> Routine {
        co_await WaitForSeconds(2);
        *done = true;
    }(&game));
    host->StartRoutine([](bool* done) -> Routine {
        co_await WaitForSecondsUnscaled(2);
        *done = true;
    }(&unscaled));
    host->StartRoutine([](bool* done) -> Routine {
        co_await WaitForSecondsRealtime(3);
        *done = true;
    }(&real));
    Tweens::DOMove(sprite->transform(), {1, 0, 0}, 5);
    w.engine.Frame();
    const double gameTime = Time::timeAsDouble();

    w.engine.SetApplicationPaused(true);
    Settle();
    EXPECT_FALSE(w.engine.IsMoving());  // the tween waits too
    EXPECT_NEAR(w.engine.SecondsUntilDue(), 3, 0.05);
    w.engine.PassTime(w.engine.SecondsUntilDue());
    w.engine.Frame();
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    EXPECT_EQ(w.engine.SecondsUntilDue(), NothingDue);
    w.engine.PassTime(60);
    w.engine.Frame();
    EXPECT_FALSE(game);
    EXPECT_FALSE(unscaled);
    EXPECT_NEAR(Time::timeAsDouble(), gameTime, 1e-9);

    w.engine.SetApplicationPaused(false);
    EXPECT_TRUE(w.engine.IsMoving());  // the tween again
    for (int i = 0; i < 125 && !game; ++i) w.engine.Frame();
    EXPECT_TRUE(game);
    EXPECT_TRUE(unscaled);
    EXPECT_NEAR(Time::timeAsDouble() - gameTime, 2, 0.05);
}

TEST_F(Rest, ADelayedDestroyIsDueAndDrawsWhenItHappens) {
    Destroy(sprite->gameObject(), 3);
    EXPECT_FALSE(w.engine.IsMoving());
    EXPECT_NEAR(w.engine.SecondsUntilDue(), 3.0, 1e-6);
    const long long before = drawn();
    w.engine.PassTime(3);
    w.engine.Frame();
    EXPECT_EQ(w.engine.SecondsUntilDue(), NothingDue);
    // Gone at the end of that frame: the next one draws without it, then all rests.
    EXPECT_GE(Settle(), 1);
    EXPECT_GT(drawn(), before);
    EXPECT_FALSE(w.engine.IsMoving());
}

// Headless runs that draw only what they read still learn whether the picture moves.
TEST(RestNotDrawing, ThePictureIsComparedWhenAskedAndNothingIsDrawn) {
    Log::SetEchoToStderr(false);
    Engine engine;
    Renderer& renderer = engine.GetService<Renderer>();
    RenderSettings settings;
    settings.headless = true;
    settings.drawEveryFrame = false;
    ASSERT_TRUE(renderer.Init(settings));
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite(SolidTexture(kRed));
    engine.Frame();
    engine.IsMoving();
    engine.Frame();
    EXPECT_FALSE(engine.IsMoving());
    sprite->transform()->SetPosition({1, 0, 0});
    engine.Frame();
    EXPECT_TRUE(engine.IsMoving());
    engine.Frame();
    EXPECT_FALSE(engine.IsMoving());
    EXPECT_EQ(renderer.framesDrawn(), 0);
}

}  // namespace
