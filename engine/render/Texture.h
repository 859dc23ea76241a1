#pragma once
// A GPU texture of the renderer, from a PNG resource or drawn once with cairo.
// Textures are made for the running engine's renderer (Engine::Current().GetService<Renderer>()), which
// must be initialised first; without one the factories log an error and give none. A texture that
// outlives its renderer is left empty (sdl() is null) and is no longer drawn.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/StateHash.h"

struct SDL_Texture;
struct SDL_Surface;
typedef struct _cairo cairo_t;

namespace engine {

class Renderer;

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG file; none (with an error line) when it cannot be read.
    static std::shared_ptr<Texture> FromPng(const std::string& path);
    // Drawn once with cairo on a transparent ARGB canvas of this size in pixels.
    static std::shared_ptr<Texture> FromCairo(int width, int height,
                                              const std::function<void(cairo_t*)>& draw);
    // A copy of an SDL surface (the surface stays the caller's).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A texture whose pixels are replaced often (video frames), RGBA32.
    static std::shared_ptr<Texture> Streaming(int width, int height);
    void Update(const void* rgbaPixels, int pitch);

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Texture* sdl() const { return texture_; }
    // Counts replacements of the pixels (Update), so a cached drawing of the texture can tell it is stale.
    std::uint64_t version() const { return version_; }
    // Which pixels a drawing of it shows (the texture, its pixels, their size).
    void HashState(StateHash& h) const;

    // A texture the renderer can draw into, transparent, in the output's pixel format.
    static std::shared_ptr<Texture> RenderTarget(int width, int height);

private:
    friend class Renderer;
    Texture(SDL_Texture* t, int w, int h) : texture_(t), width_(w), height_(h) {}
    static std::shared_ptr<Texture> Adopt(Renderer& owner, SDL_Texture* t, int w, int h);

    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    Renderer* owner_ = nullptr;
    std::size_t ownerIndex_ = 0;  // place in the owner's list
    std::uint64_t version_ = 0;
};

}  // namespace engine
