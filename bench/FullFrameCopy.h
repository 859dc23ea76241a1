#pragma once
// The yardstick of the drawing benchmarks: one full-screen blended copy of a 540 x 1170 frame on the
// same renderer, so frame times can be read as a number of full-frame copies. A benchmark program
// registers it beside its own: BENCHMARK(bench::FullFrameCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace bench {

inline void FullFrameCopy(benchmark::State& state) {
    engine::Engine engine;
    engine::Renderer& renderer = engine.GetService<engine::Renderer>();
    engine::RenderSettings settings;
    settings.headless = true;
    std::string error;
    if (!renderer.Init(settings, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto frame = engine::Texture::FromCairo(settings.width, settings.height, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.6, 0.5);
        cairo_paint(cr);
    });
    const engine::Rect all{0, 0, float(settings.width), float(settings.height)};
    for (auto _ : state) {
        renderer.DrawTexture(*frame, all, engine::Color::white());
        SDL_RenderFlush(renderer.sdl());
    }
}

}  // namespace bench
