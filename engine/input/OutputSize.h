#pragma once
// The size of the picture input positions refer to: the renderer's output in pixels, or the default
// window size while no renderer is running (tests without one).
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine::detail {

inline Vector2 OutputSize() {
    Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
    if (r && r->initialized()) return {float(r->pixelWidth()), float(r->pixelHeight())};
    RenderSettings defaults;
    return {float(defaults.width), float(defaults.height)};
}

}  // namespace engine::detail
