#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Finds the running engine's renderer, or logs an error and returns null. The argument serves only
// to identify the request in the message.
Renderer* CurrentRenderer(const char* what) {
    Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
    if (!r || !r->initialized()) {
        Log::Error(std::string("Cannot create a texture (") + what + "): the renderer is not initialised.");
        return nullptr;
    }
    return r;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

// Takes ownership of the SDL texture: from here the destructor frees it. The constructor is
// private, so the shared pointer is built with new instead of make_shared. Tracking lets the
// renderer empty this object if it goes first.
std::shared_ptr<Texture> Texture::Adopt(Renderer& owner, SDL_Texture* t, int w, int h) {
    std::shared_ptr<Texture> texture(new Texture(t, w, h));
    owner.Track(texture.get());
    return texture;
}

Texture::~Texture() {
    // Untrack comes first, so the renderer's list does not keep a pointer to a dying object. Both
    // checks matter for a texture that outlived its renderer, whose SDL texture is already gone.
    if (owner_) owner_->Untrack(this);
    if (texture_) SDL_DestroyTexture(texture_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    Renderer* r = CurrentRenderer("surface");
    if (!r) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r->sdl(), surface);
    if (!t) {
        Log::Error(std::string("Cannot create a texture from a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return Adopt(*r, t, surface->w, surface->h);
}

std::shared_ptr<Texture> Texture::FromPng(const std::string& path) {
    if (!CurrentRenderer(path.c_str())) return nullptr;
    if (std::string error; !FileReader::IsReadable(path, FileReader::MaxImageBytes, &error)) {
        Log::Error("Cannot read the image " + path + ": " + error);
        return nullptr;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> s(IMG_Load(path.c_str()));
    if (!s) {
        Log::Error("Cannot read the image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s.get());
}

std::shared_ptr<Texture> Texture::FromCairo(int width, int height,
                                            const std::function<void(cairo_t*)>& draw) {
    if (width <= 0 || height <= 0) {
        Log::Error("Cannot draw a texture of size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    if (!CurrentRenderer("cairo")) return nullptr;
    std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> canvas(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(canvas.get()) != CAIRO_STATUS_SUCCESS) {
        Log::Error(std::string("Cannot create a cairo canvas: ") +
                   cairo_status_to_string(cairo_surface_status(canvas.get())));
        return nullptr;
    }
    {
        // The block ends the cairo context before the pixels are read. A drawing error is only a
        // warning: whatever reached the canvas still becomes the texture.
        std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(canvas.get()));
        if (draw) draw(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            Log::Warning(std::string("Cairo drawing reported: ") +
                         cairo_status_to_string(cairo_status(cr.get())));
    }
    // Cairo may hold back drawing, so it must be flushed before its memory is read directly.
    cairo_surface_flush(canvas.get());

    // Cairo's ARGB32 is native-endian premultiplied; SDL blends straight alpha (and its opacity
    // modulation only scales alpha), so undo the premultiplication.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> s(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) {
        Log::Error(std::string("Cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    const unsigned char* src = cairo_image_surface_get_data(canvas.get());
    // Rows can be padded, so each surface is stepped by its own row length in bytes, not by width
    // * 4.
    const int srcPitch = cairo_image_surface_get_stride(canvas.get());
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + y * srcPitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = in[x];
            std::uint32_t a = p >> 24;
            // Zero alpha carries no colour to recover and would divide by zero below; full alpha
            // needs no change.
            if (a == 0) {
                out[x] = 0;
            } else if (a == 255) {
                out[x] = p;
            } else {
                // Divides a channel by alpha, rounding to nearest: with a = 128, a stored 64
                // becomes (64 * 255 + 64) / 128 = 128. The cap keeps a channel larger than its
                // alpha from spilling into the neighbouring bits.
                auto un = [a](std::uint32_t c) {
                    return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
                };
                out[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
            }
        }
    }
    return FromSurface(s.get());
}

std::shared_ptr<Texture> Texture::Streaming(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Cannot create a streaming texture of size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    Renderer* r = CurrentRenderer("streaming");
    if (!r) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) {
        Log::Error(std::string("Cannot create a streaming texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return Adopt(*r, t, width, height);
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Cannot create a target texture of size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    Renderer* r = CurrentRenderer("target");
    if (!r) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error(std::string("Cannot create a target texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Nearest filtering, unlike the other factories: scaled copies repeat or skip texels instead
    // of mixing neighbours.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return Adopt(*r, t, width, height);
}

void Texture::Update(const void* rgbaPixels, int pitch) {
    if (!texture_ || !rgbaPixels) return;
    // Counted before the upload, so even a failed one makes cached drawings stale. The pitch is
    // the byte length of a source row.
    ++version_;
    if (SDL_UpdateTexture(texture_, nullptr, rgbaPixels, pitch) != 0)
        Log::Error(std::string("Cannot update a texture: ") + SDL_GetError());
}

}  // namespace engine

namespace engine {

void Texture::HashState(StateHash& h) const {
    h.Add(texture_);
    h.Add(version_);
    h.Add(width());
    h.Add(height());
}

}  // namespace engine
