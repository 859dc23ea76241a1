#pragma once
// A PNG file read back for screenshot checks: its pixels as straight colour, rows from the top.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/Math.h"

namespace testsupport {

class Png {
public:
    explicit Png(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // Outside the picture, or with no picture: (-1, -1, -1, -1), which no check takes for a colour.
    engine::Color At(int x, int row) const {
        if (!surface_ || x < 0 || row < 0 || x >= surface_->w || row >= surface_->h) return {-1, -1, -1, -1};
        auto* px = static_cast<Uint8*>(surface_->pixels) + row * surface_->pitch + x * 4;
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// One pixel of a PNG file (the file read for it).
inline engine::Color PngPixel(const std::string& file, int x, int row) {
    return Png(file).At(x, row);
}

}  // namespace testsupport
