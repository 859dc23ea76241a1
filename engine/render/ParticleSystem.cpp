#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldPass.h"

namespace engine {

void ParticleSystem::Awake() {
    // Its own stream, so effects do not shift the game's random sequence.
    random_ = seed ? seed : 0x9E3779B9u ^ std::uint32_t(GetInstanceID()) * 2654435761u;
    // Xorshift never leaves zero, so a zero state would make every random number 0.
    if (random_ == 0) random_ = 1;
    Reserve();
}

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderable::OnDisable();
    Clear();
}

void ParticleSystem::Reserve() {
    const std::size_t n = std::size_t(std::max(0, maxParticles));
    if (particles_.capacity() < n) particles_.reserve(n);
    if (vertices_.capacity() < n * 4) vertices_.reserve(n * 4);
    QuadIndices(n);
}

const int* ParticleSystem::QuadIndices(std::size_t quads) {
    // The same two triangles per quad for every system: one list, grown to the largest asked for, so a
    // system made (one per box of a board, each level) fills none of its own.
    static std::vector<int> indices;
    if (indices.size() < quads * 6) {
        indices.reserve(quads * 6);
        for (std::size_t q = indices.size() / 6; q < quads; ++q) {
            const int b = int(q * 4);
            for (int i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
        }
    }
    return indices.data();
}

float ParticleSystem::Random01() {
    // xorshift32
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 /
    // 16777216.
    return float(random_ >> 8) / float(1u << 24);
}

float ParticleSystem::RandomRange(Range r) {
    return r.min + (r.max - r.min) * Random01();
}

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    elapsed_ = 0;
    // FireBursts leaves out the start of its interval, so the start must lie far below 0 for
    // bursts at time 0 to fire.
    FireBursts(-1e30f, 0);
    playing_ = BurstsPending() || !particles_.empty();
}

void ParticleSystem::Stop() {
    playing_ = false;
    elapsed_ = 0;
}

void ParticleSystem::Clear() {
    Stop();
    particles_.clear();
}

bool ParticleSystem::BurstsPending() const {
    if (!playing_) return false;
    for (const Burst& b : bursts)
        if (b.time > elapsed_) return true;
    return false;
}

// The interval is open at from and closed at to, so consecutive frames fire a burst once: one at
// 0.5 fires in the step from 0.48 to 0.5, not in the step from 0.5 to 0.52.
void ParticleSystem::FireBursts(float from, float to) {
    for (const Burst& b : bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !isActiveAndEnabled()) return;
    Reserve();
    // With 190 live particles and a limit of 200, a burst of 30 is cut to 10.
    const int room = std::max(0, maxParticles - int(particles_.size()));
    count = std::min(count, room);
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rotation = t->rotation();
    for (int i = 0; i < count; ++i) {
        float angle;  // radians, in the object's xy plane from its x axis
        if (shape == Shape::Circle)
            angle = Random01() * 2 * Mathf::PI;
        else
            angle = Mathf::PI / 2 + (Random01() * 2 - 1) * coneAngle * Mathf::Deg2Rad;
        const Vector3 direction = rotation * Vector3(std::cos(angle), std::sin(angle), 0);
        Vector3 start = origin;
        if (radius > 0) {
            // The square root spreads points evenly over the disc: a random 0.25 gives half the
            // radius, which encloses a quarter of the area.
            const float r = radius * std::sqrt(Random01()), a = Random01() * 2 * Mathf::PI;
            start += rotation * Vector3(r * std::cos(a), r * std::sin(a), 0);
        }
        // The lifetime floor keeps Draw from dividing age by zero.
        particles_.push_back({start, direction * RandomRange(startSpeed), 0.0f,
                              std::max(RandomRange(startLifetime), 1e-4f), RandomRange(startSize)});
    }
}

void ParticleSystem::Update() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt > 0) {
        for (Particle& p : particles_) p.age += dt;
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
        for (Particle& p : particles_) {
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
    }
    if (playing_) {
        const float before = elapsed_;
        elapsed_ += dt;
        FireBursts(before, elapsed_);
        playing_ = BurstsPending() || !particles_.empty();
    }
    if (playing_ || !particles_.empty()) Engine::Current().RequestFrame();
}

void ParticleSystem::Draw(Renderer& renderer, const Camera::Projector& view) {
    if (particles_.empty()) return;
    const Texture* tex =
        texture ? texture.get() : Engine::Current().GetService<WorldPass>().DefaultParticleTexture().get();
    if (!tex || !tex->sdl()) return;
    vertices_.clear();
    for (const Particle& p : particles_) {
        const Vector3 c = view.WorldToPixel(p.position);
        if (!view.orthographic && c.z <= 0) continue;
        const float life = p.age / p.lifetime;
        const float half =
            0.5f * p.size * Mathf::LerpUnclamped(1, endSizeFactor, life) * view.PixelsPerUnit(c.z);
        const Color k = Color::Lerp(startColor, endColor, life);
        vertices_.push_back({{c.x - half, c.y + half}, k, {0, 1}});
        vertices_.push_back({{c.x + half, c.y + half}, k, {1, 1}});
        vertices_.push_back({{c.x + half, c.y - half}, k, {1, 0}});
        vertices_.push_back({{c.x - half, c.y - half}, k, {0, 0}});
    }
    const int quads = int(vertices_.size() / 4);
    if (quads > 0)
        renderer.DrawGeometry(tex, vertices_.data(), quads * 4, QuadIndices(std::size_t(quads)), quads * 6);
}

}  // namespace engine
