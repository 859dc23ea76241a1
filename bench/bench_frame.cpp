// Frame step cost per object: N objects with one per-frame component each, headless.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Spinner : public engine::Script<Spinner> {
public:
    float angle = 0;
    void Update() override { angle += 90.0f * 0.016f; }
};

void BM_FrameStep(benchmark::State& state) {
    engine::Engine engine;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    engine.Frame();  // first run of every component
    for (auto _ : state) engine.Frame();
    state.counters["ns_per_object"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
