// One physics step over a board's worth of colliders: 15 box trigger volumes, 70 ball spheres, most of
// them resting inside a box. Also counts the allocations a steady step makes (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

// Hears every notification, as the boxes' relays do.
class Listener : public Script<Listener> {
public:
    long heard = 0;
    void OnTriggerEnter(Collider*) override { ++heard; }
    void OnTriggerStay(Collider*) override { ++heard; }
    void OnTriggerExit(Collider*) override { ++heard; }
};

constexpr int kBoxes = 15;
constexpr int kBallsPerBox = 5;
constexpr int kFilledBoxes = 12;  // 60 balls in boxes
constexpr int kLooseBalls = 10;   // above the board, touching nothing

void BM_TriggerStep(benchmark::State& state) {
    Engine engine;
    for (int b = 0; b < kBoxes; ++b) {
        GameObject* box = GameObject::Create("Box_" + std::to_string(b));
        box->transform()->SetPosition({1.5f * float(b) - 10.5f, 0, 0});
        auto* trigger = box->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->center = {0, 2.5f, 0};
        trigger->size = {1.2f, 5, 1.2f};
        box->AddComponent<Listener>();
        for (int i = 0; b < kFilledBoxes && i < kBallsPerBox; ++i) {
            GameObject* ball = GameObject::Create("Ball", box->transform());
            ball->transform()->SetLocalPosition({0, 0.5f + float(i), 0});
            ball->AddComponent<SphereCollider>()->radius = 0.45f;
        }
    }
    for (int i = 0; i < kLooseBalls; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({1.5f * float(i) - 7, 9, 0});
        ball->AddComponent<SphereCollider>()->radius = 0.45f;
    }
    PhysicsWorld& world = engine.GetService<PhysicsWorld>();
    world.Step();  // the contacts begin
    world.Step();

    long allocationsBefore = g_allocations.load();
    long steps = 0;
    for (auto _ : state) {
        world.Step();
        ++steps;
    }
    state.counters["contacts"] = double(world.contactCount());
    state.counters["allocs/step"] =
        double(g_allocations.load() - allocationsBefore) / double(steps ? steps : 1);
}
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
