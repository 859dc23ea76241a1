#include "engine/render/ParticleSystem.h"

#include "RenderTestWorld.h"

using namespace engine;
using rendertest::Near;
using rendertest::World;

namespace {

ParticleSystem* AddParticles(Vector3 at) {
    auto* go = GameObject::Create("Particles");
    go->transform()->SetPosition(at);
    return go->AddComponent<ParticleSystem>();
}

// Frames of 1/60 s that cover this much game time.
int FramesFor(float seconds) {
    return int(std::ceil(seconds * 60)) + 1;
}

TEST(RenderParticles, BurstsEmitTheirCountsAndParticlesDieAfterTheirLifetime) {
    World w;
    ParticleSystem* ps = AddParticles({0, 0, 0});
    ps->bursts = {{0, 25}, {0.5f, 5}};
    ps->startLifetime = {0.8f, 1.0f};
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 25);
    EXPECT_TRUE(ps->isPlaying());

    w.engine.RunFrames(FramesFor(0.3f));
    EXPECT_EQ(ps->particleCount(), 25);
    w.engine.RunFrames(FramesFor(0.3f));  // past the second burst
    EXPECT_EQ(ps->particleCount(), 30);
    w.engine.RunFrames(FramesFor(0.5f));  // the first burst is over
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isPlaying());
    w.engine.RunFrames(FramesFor(0.5f));
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(RenderParticles, EmitIsCappedAndDeactivationStopsAndClears) {
    World w;
    ParticleSystem* ps = AddParticles({0, 0, 0});
    ps->maxParticles = 40;
    ps->bursts = {{0, 10}, {1, 10}};
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 40);
    EXPECT_FALSE(ps->isPlaying());  // emitting by hand is not playing

    ps->Clear();
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(5);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 0);

    // Back on, the later burst does not come back by itself.
    ps->gameObject()->SetActive(true);
    w.engine.RunFrames(FramesFor(1.2f));
    EXPECT_EQ(ps->particleCount(), 0);

    ps->playOnAwake = true;
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST(RenderParticles, ParticlesFlyFallAndFadeInTheWorld) {
    World w;
    Camera* cam = w.AddCamera({0, 0, -10});
    ParticleSystem* ps = AddParticles({-2, 2, 0});
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 0;  // straight up
    ps->startSpeed = {3, 3};
    ps->gravity = {0, -6, 0};
    ps->startLifetime = {2, 2};
    ps->startSize = {1, 1};
    ps->startColor = Color::FromHex(0xFFD54F);
    ps->endColor = Color::FromHex(0xFFD54F, 0);
    ps->Emit(1);

    // After 0.5 s: 3·0.5 − 3·0.25 = 0.75 above the start, a quarter of the way through its life.
    w.engine.RunFrames(30);
    Color seen = w.PixelAt(*cam, {-2, 2.75f, 0});
    EXPECT_GT(seen.r, 0.5f);
    EXPECT_GT(seen.g, 0.4f);
    EXPECT_LT(seen.b, 0.3f);
    EXPECT_TRUE(Near(w.PixelAt(*cam, {-2, 1.5f, 0}), Color::black()));

    // Emitted particles stay in the world when the system moves.
    ps->transform()->SetPosition({2, 2, 0});
    w.engine.Frame();
    EXPECT_GT(w.PixelAt(*cam, {-2, 2.75f, 0}).r, 0.5f);

    // Nearly faded at the end of its life, about 2 + 3t - 3t² high.
    w.engine.RunFrames(85);
    ASSERT_EQ(ps->particleCount(), 1);
    const float t = 116 / 60.0f;
    Color faded = w.PixelAt(*cam, {-2, 2 + 3 * t - 3 * t * t, 0});
    EXPECT_GT(faded.r, 0.01f);
    EXPECT_LT(faded.r, 0.15f);
}

}  // namespace
