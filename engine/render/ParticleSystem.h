#pragma once
// Particle bursts (a box clearing, a win): Play() fires the configured bursts, Emit(n) fires n now.
// Particles live in world space from where they were emitted, fly at a random speed in a random
// direction (a full circle, or a cone around the object's up), fall with gravity, and fade from the
// start colour to the end colour over their life. Simulated in the per-frame phase on game time
// (or unscaled time), drawn by the world pass. Deactivating the object stops it and clears it.
// Storage is reserved for maxParticles up front, so a running system allocates nothing per frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

class ParticleSystem : public Script<ParticleSystem, Renderable> {
public:
    struct Range {
        float min = 0, max = 0;
    };
    struct Burst {
        float time = 0;  // seconds after Play()
        int count = 0;
    };
    enum class Shape { Circle, Cone };

    std::vector<Burst> bursts{{0, 30}};
    bool playOnAwake = false;  // plays each time the object becomes active
    int maxParticles = 200;    // emissions beyond it are dropped
    Range startLifetime{0.8f, 1.2f};
    Range startSpeed{2, 4};       // world units per second
    Range startSize{0.2f, 0.3f};  // world units
    float endSizeFactor = 1;      // size at the end of life, relative to the start
    Shape shape = Shape::Circle;
    float coneAngle = 30;      // degrees either side of the object's up
    float radius = 0;          // emission from a disc this wide around the position
    Vector3 gravity{0, 0, 0};  // world units per second squared
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    std::shared_ptr<Texture> texture;  // none: a soft round dot
    bool useUnscaledTime = false;
    std::uint32_t seed = 0;  // 0: seeded from the object's identity

    void Play();
    // Stops firing bursts; live particles finish their lives.
    void Stop();
    // Stops and removes every particle.
    void Clear();
    void Emit(int count);
    // True from Play() until every burst has fired and every particle has died.
    bool isPlaying() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(Renderer& renderer, const Camera::Projector& view) override;
    // Live particles move every frame; none draw nothing.
    bool HashState(StateHash&) const override { return particles_.empty(); }

private:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size;
    };
    void Reserve();
    // Indices of `quads` quads, two triangles each, shared by every system.
    static const int* QuadIndices(std::size_t quads);
    void FireBursts(float from, float to);
    bool BurstsPending() const;
    float RandomRange(Range r);
    float Random01();

    std::vector<Particle> particles_;
    std::vector<Renderer::Vertex> vertices_;
    bool playing_ = false;
    float elapsed_ = 0;
    std::uint32_t random_ = 0;
};

}  // namespace engine
