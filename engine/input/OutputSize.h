#pragma once
// The size of the picture input positions refer to: the game's picture in pixels, or the default
// window size while no renderer is running (tests without one); and where that picture lies in the
// whole output, which raw pointer positions are given in.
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

inline Rect GameArea() {
    Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
    if (r && r->initialized()) return r->gameArea();
    const Vector2 size = OutputSize();
    return {0, 0, size.x, size.y};
}

inline Vector2 FullOutputSize() {
    Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
    if (r && r->initialized()) return {float(r->outputWidth()), float(r->outputHeight())};
    return OutputSize();
}

}  // namespace engine::detail
