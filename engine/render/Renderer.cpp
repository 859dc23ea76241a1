#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/render/TurnedSprite.h"
#include "engine/render/WorldPass.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
    return Uint8(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_Rect ToSdlRect(const Rect& r) {
    int x0 = Mathf::RoundToInt(r.x), y0 = Mathf::RoundToInt(r.y);
    int x1 = Mathf::RoundToInt(r.xMax()), y1 = Mathf::RoundToInt(r.yMax());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* base = nullptr;   // headless: the software renderer's own surface
    SDL_Texture* frame = nullptr;  // headless: what frames are drawn into at another size than `base`
    bool videoInitialized = false;
    bool headless = false;
    std::string title;
    bool drawEveryFrame = true;
    bool software = false;      // SDL's software renderer: its triangles are slow, its copies fast
    int width = 0, height = 0;  // the game's picture, in pixels
    int outputWidth = 0, outputHeight = 0;  // the whole output
    float widestAspect = 0, columnAspect = 0;
    int areaX = 0;
    SDL_Texture* area = nullptr;  // the game's column while it does not fill the output

    struct Pass {
        int id;
        int order;
        std::function<void(Renderer&)> fn;
        PassState state;
        bool removed = false;
    };
    std::vector<Pass> passes;  // by order, then by id
    std::vector<Pass> added;   // added while a frame is drawn
    bool drawing = false;
    int nextPassId = 1;

    Engine* engine = nullptr;
    int systemId = 0;

    bool frameDrawn = false;
    // The fingerprint of the picture drawn last, and whether it can be trusted.
    std::uint64_t drawnState = 0;
    bool drawnKnown = false;
    // Taken in the last RenderFrame.
    std::uint64_t frameState = 0;
    bool frameKnown = false;
    bool pictureChanged = true;
    bool stateDue = false;  // not drawing every frame: a fingerprint is owed to IsMoving
    std::uint64_t stateSerial = 0, preparedSerial = 0;
    long long framesDrawn = 0, framesPresented = 0;
    SDL_Surface* capture = nullptr;  // the last frame's pixels, read on demand

    std::vector<SDL_Vertex> scratch;
    std::vector<Texture*> textures;

    // Kept copies of textures, as drawn: stretched to their output size, and with the tint of the copy
    // baked in where that tint holds (then the copy blends without the per-pixel colour modulation).
    // One per source texture, source rectangle, output size and baked tint (white: none).
    struct Scaled {
        const Texture* source = nullptr;
        std::uint64_t version = 0;
        SDL_Rect src{};
        int w = 0, h = 0;
        SDL_Color tint{255, 255, 255, 255};
        SDL_Texture* texture = nullptr;  // none until asked for in enough frames running
        std::uint64_t used = 0;
        std::uint64_t frame = 0;  // the last frame that asked for it
        int streak = 0;           // frames running that asked for it, up to that one
    };
    std::vector<Scaled> scaled;
    long long scaledPixels = 0;
    std::uint64_t copyClock = 0;
    std::uint64_t frameClock = 0;

    void DropScaled(std::size_t i) {
        if (scaled[i].texture) {
            ForgetTexels(scaled[i].texture);
            SDL_DestroyTexture(scaled[i].texture);
            scaledPixels -= (long long)scaled[i].w * scaled[i].h;
        }
        scaled[i] = scaled.back();
        scaled.pop_back();
    }
    void ForgetScaled(const Texture* t) {
        for (std::size_t i = scaled.size(); i-- > 0;)
            if (scaled[i].source == t) DropScaled(i);
    }
    // The kept copy of `src` of `t` at w x h with `tint` baked in, once asked for in `holdFrames`
    // frames running; none before, or when it cannot fit in `budget` pixels.
    SDL_Texture* KeptCopy(const Texture& t, const SDL_Rect& src, int w, int h, SDL_Color tint, int holdFrames,
                          long long budget);
    // One copy of the whole texels `src` of `t`, unmirrored, at `to` (turned by `angle` degrees about
    // its centre), tinted. See cacheScaledCopies for what it keeps.
    void Copy(const Texture& t, const SDL_Rect& src, const SDL_Rect& to, double angle, SDL_Color tint,
              bool keep, long long budget, bool ownTurned);
    // Copies `fromRect` of `from` (null: all) into the top left w x h of `into`, stretched, then modulated
    // by `tint`, with no blend: the texels a tinted copy blends.
    void Bake(SDL_Texture* into, int w, int h, SDL_Texture* from, const SDL_Rect* fromRect, SDL_Color tint);
    // A texture to bake a copy of w x h into for one draw; none when it cannot be made.
    SDL_Texture* Scratch(int w, int h);
    // A texture kept for reuse, grown when a larger one is asked for.
    struct Held {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    SDL_Texture* Grown(Held& held, int w, int h, int access);
    Held bakeScratch;
    // The size of what SDL draws into now.
    void TargetSize(int& w, int& h) const;

    // Turned copies made by TurnedSprite (see ownTurnedCopies): the box of one copy is turned into
    // `turnBox` and blended from there as SDL blends its own turned copy.
    Held turnBox;
    // What texels of a texture that is not a render target are read through.
    Held texelReader;
    // Texels read of textures that do not change (sources, kept copies), most recently used last.
    struct Texels {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        SDL_Rect rect{};
        std::vector<std::uint32_t> pixels;
    };
    std::vector<Texels> texels;
    std::vector<std::uint32_t> passingTexels;  // of a texture that changes (the scratch), for one copy
    void ForgetTexels(SDL_Texture* t) {
        std::erase_if(texels, [t](const Texels& e) { return e.texture == t; });
    }
    // The texels `rect` of `from` (ARGB8888), read now; kept for the next call when `keep`. Null when
    // they cannot be read.
    const std::uint32_t* ReadTexels(SDL_Texture* from, const SDL_Rect& rect, std::uint64_t version,
                                    bool keep);
    // `rect` of `from` turned by `angle` about the centre of `to` and blended there with `mod`, as
    // SDL_RenderCopyEx on nearest texels draws it; false (nothing drawn) where this cannot stand in
    // for it.
    bool TurnedCopy(SDL_Texture* from, const SDL_Rect& rect, const SDL_Rect& to, double angle, SDL_Color mod,
                    std::uint64_t version, bool keep);

    // The fingerprint of the frame as the passes would draw it now.
    bool PictureState(StateHash& h, const Renderer& self) {
        ++stateSerial;
        // How the copies are drawn is part of the picture: a test draws the same frame both ways.
        h.Add(self.cacheScaledCopies);
        h.Add(self.ownTurnedCopies);
        h.Add(self.scaledCacheBudget);
        const Color clear = self.clearColor;
        h.Add(outputWidth);
        h.Add(outputHeight);
        h.Add(width);
        h.Add(areaX);
        h.Add(ToSdl(clear));
        bool known = true;
        for (const Pass& p : passes) {
            if (p.removed) continue;
            h.Add(p.id);
            if (!p.state) {
                known = false;
                continue;
            }
            bool passKnown = false;
            Scene::Guard("render pass state", [&] { passKnown = p.state(h); });
            known = known && passKnown;
        }
        return known;
    }
    // The frame's fingerprint now, and whether it differs from the one taken before.
    void TakeState(const Renderer& self) {
        StateHash h;
        const bool known = PictureState(h, self);
        pictureChanged = !(known && frameKnown && h.value == frameState);
        frameKnown = known;
        frameState = h.value;
    }

    // Forget the picture drawn: the next frame draws whatever its fingerprint.
    void Forget() {
        drawnKnown = false;
        frameDrawn = false;
    }

    void DropCapture() {
        if (capture) SDL_FreeSurface(capture);
        capture = nullptr;
    }

    void InsertPass(Pass p) {
        auto at = std::upper_bound(passes.begin(), passes.end(), p, [](const Pass& a, const Pass& b) {
            return a.order != b.order ? a.order < b.order : a.id < b.id;
        });
        passes.insert(at, std::move(p));
    }

    bool CreateFrame(int w, int h, std::string* error) {
        // At the surface's own size the frame is the surface: its pixels can be reached (for layers and
        // turned copies) as a window's can. At another size, a texture.
        SDL_Texture* t = nullptr;
        if (w != base->w || h != base->h) {
            t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!t) {
                if (error) *error = std::string("Cannot create the offscreen frame: ") + SDL_GetError();
                return false;
            }
        }
        SDL_SetRenderTarget(renderer, nullptr);
        if (frame) SDL_DestroyTexture(frame);
        frame = t;
        outputWidth = w;
        outputHeight = h;
        SDL_SetRenderTarget(renderer, frame);
        FitArea();
        return true;
    }

    // The game is drawn into a texture of its column, laid into the output after the sides are painted;
    // passes and layers then work on that texture as on a full output of its size.
    void FitArea() {
        int w = outputWidth;
        if (widestAspect > 0 && columnAspect > 0 && float(outputWidth) > float(outputHeight) * widestAspect)
            w = std::clamp(int(std::lround(float(outputHeight) * columnAspect)), 1, outputWidth);
        areaX = (outputWidth - w) / 2;
        height = outputHeight;
        if (w == outputWidth) {
            if (area) SDL_DestroyTexture(area);
            area = nullptr;
            width = w;
            return;
        }
        if (area && w == width) return;
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, outputHeight);
        if (!t) {
            // The game fills the output then, stretched but playable.
            Log::Error(std::string("Cannot create the game's column: ") + SDL_GetError());
            if (area) SDL_DestroyTexture(area);
            area = nullptr;
            width = outputWidth;
            areaX = 0;
            return;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        if (area) SDL_DestroyTexture(area);
        area = t;
        width = w;
    }

    SDL_Surface* OutputSurface() const {
        if (!renderer || !software) return nullptr;
        if (headless) return base;
        return window ? SDL_GetWindowSurface(window) : nullptr;
    }

    // Where the passes draw: the column, the offscreen frame, or the window.
    SDL_Texture* GameTarget() const { return area ? area : frame; }

    void RunPasses(Renderer& self, bool surround) {
        for (std::size_t i = 0; i < passes.size(); ++i) {
            if (passes[i].removed || (passes[i].order <= RenderOrder::Surround) != surround) continue;
            Scene::Guard("render pass", [&] { passes[i].fn(self); });
        }
    }

    // Clears and runs the passes into the output, without presenting.
    void Draw(Renderer& self, Color clear) {
        ++frameClock;
        SDL_Color c = ToSdl(clear);
        auto begin = [&](SDL_Texture* target) {
            SDL_SetRenderTarget(renderer, target);
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            // SDL clears with stores that bypass the cache, so every copy after it reads the frame back
            // from memory; a surface within reach is cleared with plain stores to the same colour.
            SDL_Surface* surface = target ? nullptr : OutputSurface();
            if (surface && surface->format->BytesPerPixel == 4 && SDL_RenderFlush(renderer) == 0 &&
                (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0)) {
                const Uint32 pixel = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
                auto* first = static_cast<Uint8*>(surface->pixels);
                const std::size_t rowBytes = std::size_t(surface->w) * 4;
                std::fill_n(reinterpret_cast<Uint32*>(first), surface->w, pixel);
                // The other rows copied from the first: wide stores, where a fill of 32-bit pixels is not.
                for (int y = 1; y < surface->h; ++y)
                    std::memcpy(first + std::size_t(y) * std::size_t(surface->pitch), first, rowBytes);
                if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
                return;
            }
            SDL_RenderClear(renderer);
        };
        drawing = true;
        // Passes added or removed by a pass take effect after this frame.
        if (area) {
            begin(frame);
            RunPasses(self, true);
        }
        begin(GameTarget());
        RunPasses(self, false);
        if (area) {
            SDL_SetRenderTarget(renderer, frame);
            SDL_RenderSetClipRect(renderer, nullptr);
            const SDL_Rect to{areaX, 0, width, height};
            SDL_RenderCopy(renderer, area, nullptr, &to);
        }
        drawing = false;
        std::erase_if(passes, [](const Pass& p) { return p.removed; });
        for (auto& p : added) InsertPass(std::move(p));
        added.clear();
        SDL_RenderSetClipRect(renderer, nullptr);
        if (headless) SDL_SetRenderTarget(renderer, frame);
    }

    SDL_Surface* Capture(Renderer& self);

    void RefreshOutputSize() {
        if (!renderer || headless) return;
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && (w != outputWidth || h != outputHeight)) {
            outputWidth = w;
            outputHeight = h;
            FitArea();
        }
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    auto& d = *impl_;
    if (d.engine && Engine::HasCurrent() && &Engine::Current() == d.engine)
        d.engine->RemoveSystem(d.systemId);
    d.DropCapture();
    while (!d.scaled.empty()) d.DropScaled(d.scaled.size() - 1);
    for (auto* held : {&d.bakeScratch, &d.turnBox, &d.texelReader})
        if (held->texture) SDL_DestroyTexture(held->texture);
    d.texels.clear();
    // SDL frees every texture with its renderer; the Texture objects that remain must not touch them.
    for (Texture* t : d.textures) {
        if (t->texture_) SDL_DestroyTexture(t->texture_);
        t->texture_ = nullptr;
        t->owner_ = nullptr;
    }
    d.textures.clear();
    if (d.area) SDL_DestroyTexture(d.area);
    if (d.frame) SDL_DestroyTexture(d.frame);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.base) SDL_FreeSurface(d.base);
    if (d.window) SDL_DestroyWindow(d.window);
    if (d.videoInitialized) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Renderer::Init(const RenderSettings& settings, std::string* error) {
    auto& d = *impl_;
    auto fail = [&](std::string text) {
        Log::Error(text);
        if (error) *error = std::move(text);
        return false;
    };
    if (d.renderer) return fail("The renderer is already initialised.");
    if (settings.width <= 0 || settings.height <= 0) return fail("The output size must be positive.");

    d.headless = settings.headless;
    d.title = settings.title.empty() ? AppInfo::Current().name : settings.title;
    d.drawEveryFrame = settings.drawEveryFrame || !settings.headless;
    if (settings.headless) {
        // No video subsystem: a software renderer over a plain surface.
        if (d.base) SDL_FreeSurface(d.base);  // left by an attempt that failed
        d.base =
            SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!d.base) return fail(std::string("Cannot create the offscreen surface: ") + SDL_GetError());
        d.renderer = SDL_CreateSoftwareRenderer(d.base);
        if (!d.renderer) return fail(std::string("Cannot create the software renderer: ") + SDL_GetError());
        std::string text;
        if (!d.CreateFrame(settings.width, settings.height, &text)) {
            SDL_DestroyRenderer(d.renderer);
            d.renderer = nullptr;
            return fail(text);
        }
    } else {
        // The window draws on the processor, as headless, and shows the frame as a plain image: the same
        // pixels as every screenshot, and the cheapest way measured under X without a GPU (bench/window-cpu).
        // SDL's own variables (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) still choose another.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return fail(std::string("Cannot open a window (no display?): ") + SDL_GetError());
        d.videoInitialized = true;
        d.window =
            SDL_CreateWindow(d.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!d.window) {
            std::string text = std::string("Cannot open a window: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            d.videoInitialized = false;
            return fail(text);
        }
        d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED);
        if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
        if (!d.renderer) {
            std::string text = std::string("Cannot create a renderer for the window: ") + SDL_GetError();
            SDL_DestroyWindow(d.window);
            d.window = nullptr;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            d.videoInitialized = false;
            return fail(text);
        }
        d.RefreshOutputSize();
    }
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    d.software = SDL_GetRendererInfo(d.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!d.headless && info.name)
        Log::Info(std::string("The window draws with SDL's ") + info.name + " renderer" +
                  (d.software ? "" : " (accelerated)"));

    AddPass(
        RenderOrder::World,
        [](Renderer& r) {
            if (!Engine::HasCurrent()) return;
            if (auto* world = Engine::Current().FindService<WorldPass>()) world->Draw(r);
        },
        [](StateHash& h) {
            if (!Engine::HasCurrent()) return true;
            auto* world = Engine::Current().FindService<WorldPass>();
            return !world || world->HashState(h);
        });
    if (Engine::HasCurrent()) {
        d.engine = &Engine::Current();
        d.systemId = d.engine->AddSystem(Phase::Render, [this] { RenderFrame(); });
    }
    return true;
}

bool Renderer::initialized() const {
    return impl_->renderer != nullptr;
}
bool Renderer::headless() const {
    return impl_->headless;
}

bool Renderer::software() const {
    SDL_RendererInfo info{};
    SDL_Renderer* r = sdl();
    return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
const std::string& Renderer::title() const {
    return impl_->title;
}
int Renderer::pixelWidth() const {
    return impl_->width;
}
int Renderer::pixelHeight() const {
    return impl_->height;
}
int Renderer::outputWidth() const {
    return impl_->outputWidth;
}
int Renderer::outputHeight() const {
    return impl_->outputHeight;
}
Rect Renderer::gameArea() const {
    return {float(impl_->areaX), 0, float(impl_->width), float(impl_->height)};
}
void Renderer::SetGameAreaShape(float widestAspect, float columnAspect) {
    auto& d = *impl_;
    if (d.widestAspect == widestAspect && d.columnAspect == columnAspect) return;
    d.widestAspect = widestAspect;
    d.columnAspect = columnAspect;
    if (!d.renderer) return;
    d.DropCapture();
    d.Forget();
    d.FitArea();
}
SDL_Renderer* Renderer::sdl() const {
    return impl_->renderer;
}
SDL_Window* Renderer::window() const {
    return impl_->window;
}
SDL_Texture* Renderer::frameTarget() const {
    return impl_->GameTarget();
}

SDL_Surface* Renderer::outputSurface() const {
    return impl_->OutputSurface();
}

void Renderer::Resize(int width, int height) {
    auto& d = *impl_;
    if (!d.renderer) return;
    d.DropCapture();
    d.Forget();
    if (!d.headless) {
        // The window has its new size already; the output follows it.
        d.RefreshOutputSize();
        return;
    }
    if (width <= 0 || height <= 0 || (width == d.outputWidth && height == d.outputHeight)) return;
    std::string error;
    if (!d.CreateFrame(width, height, &error)) Log::Error(error);
}

int Renderer::AddPass(int order, std::function<void(Renderer&)> pass, PassState state) {
    auto& d = *impl_;
    Impl::Pass p{d.nextPassId++, order, std::move(pass), std::move(state)};
    int id = p.id;
    if (d.drawing)
        d.added.push_back(std::move(p));
    else
        d.InsertPass(std::move(p));
    return id;
}

void Renderer::RemovePass(int id) {
    auto& d = *impl_;
    for (auto& p : d.passes)
        if (p.id == id) p.removed = true;
    std::erase_if(d.added, [id](const Impl::Pass& p) { return p.id == id; });
    if (!d.drawing) std::erase_if(d.passes, [](const Impl::Pass& p) { return p.removed; });
}

void Renderer::RenderFrame() {
    auto& d = *impl_;
    if (!d.renderer) return;
    if (!d.drawEveryFrame) {
        // Drawn when read; the fingerprint too is taken only when asked for (IsMoving), so long
        // simulated runs pay for neither.
        d.DropCapture();
        d.frameDrawn = false;
        d.drawnKnown = false;
        d.stateDue = true;
        return;
    }
    d.RefreshOutputSize();
    d.TakeState(*this);
    // The same picture as the one drawn last: nothing to draw, nothing to show.
    if (d.frameKnown && d.drawnKnown && d.frameState == d.drawnState) return;
    d.DropCapture();
    d.preparedSerial = d.stateSerial;
    d.Draw(*this, clearColor);
    d.preparedSerial = 0;
    if (d.headless)
        SDL_RenderFlush(d.renderer);
    else
        SDL_RenderPresent(d.renderer);
    ++d.framesDrawn;
    ++d.framesPresented;
    d.frameDrawn = true;
    d.drawnState = d.frameState;
    d.drawnKnown = d.frameKnown;
}

void Renderer::Invalidate() {
    impl_->Forget();
    impl_->frameKnown = false;
    impl_->pictureChanged = true;
}

long long Renderer::framesDrawn() const {
    return impl_->framesDrawn;
}

long long Renderer::framesPresented() const {
    return impl_->framesPresented;
}

bool Renderer::IsMoving() const {
    auto& d = *impl_;
    if (!d.renderer) return false;
    if (d.stateDue) {
        d.stateDue = false;
        d.TakeState(*this);
    }
    return d.pictureChanged || (!d.frameDrawn && d.drawEveryFrame);
}

std::uint64_t Renderer::preparedSerial() const {
    return impl_->preparedSerial;
}

std::uint64_t Renderer::stateSerial() const {
    return impl_->stateSerial;
}

SDL_Surface* Renderer::Impl::Capture(Renderer& self) {
    if (capture || !renderer) return capture;
    // A window's back buffer is undefined after presenting: draw the frame again, without presenting.
    if (!headless || !frameDrawn) {
        RefreshOutputSize();
        Draw(self, self.clearColor);
        ++framesDrawn;
        frameDrawn = true;
        if (headless) {
            // What is in the frame now is what the last fingerprint describes.
            drawnState = frameState;
            drawnKnown = frameKnown;
        }
    }
    if (headless) SDL_SetRenderTarget(renderer, frame);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) {
        Log::Error(std::string("Cannot capture the frame: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) != 0) {
        Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    capture = s;
    return capture;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    SDL_Surface* s = impl_->Capture(*this);
    if (!s) {
        Log::Error("No frame to save as " + path);
        return false;
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(s, path.c_str()) != 0) {
        Log::Error("Cannot write the screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color Renderer::ReadPixel(int x, int y) {
    SDL_Surface* s = impl_->Capture(*this);
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::clear();
    Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

void Renderer::FillRect(const Rect& r, Color c) {
    SDL_Renderer* sdl = impl_->renderer;
    if (!sdl) return;
    SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, k.r, k.g, k.b, k.a);
    SDL_FRect f{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(sdl, &f);
}

void Renderer::DrawTexture(const Texture& t, const Rect& dst, Color tint, float angle, const Rect* src) {
    SDL_Renderer* sdl = impl_->renderer;
    if (!sdl || !t.sdl()) return;
    SDL_Color k = ToSdl(tint);
    SDL_SetTextureColorMod(t.sdl(), k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(t.sdl(), k.a);
    SDL_FRect f{dst.x, dst.y, dst.width, dst.height};
    SDL_Rect s{};
    if (src) s = ToSdlRect(*src);
    SDL_RenderCopyExF(sdl, t.sdl(), src ? &s : nullptr, &f, angle, nullptr, SDL_FLIP_NONE);
    // Leave the texture neutral for geometry and for passes that draw through SDL directly.
    SDL_SetTextureColorMod(t.sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(t.sdl(), 255);
}

void Renderer::DrawGeometry(const Texture* t, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices) {
    DrawGeometry(t, vertices.data(), int(vertices.size()), indices.empty() ? nullptr : indices.data(),
                 int(indices.size()));
}

namespace {

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool NearWhole(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}

// Two triangles that make an axis-aligned rectangle of one colour, its texture mapped without turning
// and on whole texels: what a copy draws the same. Gives the rectangle and the texels (flipped when
// the texture runs backwards).
struct QuadCopy {
    SDL_FRect dst;
    SDL_Rect src;
    int flip = SDL_FLIP_NONE;
    SDL_Color color;
    double angle = 0;  // degrees clockwise about the centre of `dst` (a turned copy)
};

// The four corners of two triangles (six indices) and the two they share, which must be a diagonal
// of the quad the two make: false when they make no such quad.
bool QuadCorners(const int* tri, int vertexCount, int (&corners)[4], int (&shared)[2]) {
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        int k = tri[i];
        if (k < 0 || k >= vertexCount) return false;
        if (std::find(corners, corners + n, k) != corners + n) continue;
        if (n == 4) return false;
        corners[n++] = k;
    }
    if (n != 4) return false;
    // The second triangle must share the first one's long side, a diagonal of the rectangle.
    int s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j < 6; ++j)
            if (tri[i] == tri[j] && s < 2) shared[s++] = tri[i];
    return s == 2;
}

bool AsCopy(const SDL_Vertex* v, const int* tri, int vertexCount, SDL_Texture* texture, QuadCopy& out) {
    int corners[4], shared[2];
    if (!QuadCorners(tri, vertexCount, corners, shared)) return false;
    const SDL_Vertex &p = v[shared[0]], &q = v[shared[1]];
    if (p.position.x == q.position.x || p.position.y == q.position.y) return false;

    float x0 = p.position.x, x1 = q.position.x, y0 = p.position.y, y1 = q.position.y;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    const SDL_Color color = v[corners[0]].color;
    // One corner of each kind; u must follow x alone and v follow y alone.
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
    bool seen[4] = {};  // left top, right top, left bottom, right bottom
    for (int c : corners) {
        const SDL_Vertex& w = v[c];
        if (!SameColor(w.color, color)) return false;
        const bool left = w.position.x == x0, top = w.position.y == y0;
        if ((!left && w.position.x != x1) || (!top && w.position.y != y1)) return false;
        const int slot = (left ? 0 : 1) + (top ? 0 : 2);
        if (seen[slot]) return false;
        seen[slot] = true;
        (left ? uLeft : uRight) = w.tex_coord.x;
        (top ? vTop : vBottom) = w.tex_coord.y;
    }
    for (int c : corners) {
        const SDL_Vertex& w = v[c];
        const bool left = w.position.x == x0, top = w.position.y == y0;
        if (w.tex_coord.x != (left ? uLeft : uRight) || w.tex_coord.y != (top ? vTop : vBottom)) return false;
    }
    out.dst = {x0, y0, x1 - x0, y1 - y0};
    out.color = color;
    out.flip = SDL_FLIP_NONE;
    out.src = {};
    if (texture) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (uLeft == uRight || vTop == vBottom) return false;
        if (uLeft > uRight) {
            std::swap(uLeft, uRight);
            out.flip |= SDL_FLIP_HORIZONTAL;
        }
        if (vTop > vBottom) {
            std::swap(vTop, vBottom);
            out.flip |= SDL_FLIP_VERTICAL;
        }
        const float sx = uLeft * float(tw), sy = vTop * float(th), ex = uRight * float(tw),
                    ey = vBottom * float(th);
        if (!NearWhole(sx) || !NearWhole(sy) || !NearWhole(ex) || !NearWhole(ey)) return false;
        const int ix = int(std::round(sx)), iy = int(std::round(sy));
        out.src = {ix, iy, int(std::round(ex)) - ix, int(std::round(ey)) - iy};
        if (out.src.x < 0 || out.src.y < 0 || out.src.x + out.src.w > tw || out.src.y + out.src.h > th)
            return false;
    }
    return true;
}

// Two triangles that make a turned rectangle of one colour with a whole-texel rectangle of the texture
// mapped on it unmirrored (a spinning coin or sprite): a turned copy draws it. Gives the rectangle as
// it lies before the turn (about its centre) and the angle.
bool AsTurnedCopy(const SDL_Vertex* v, const int* tri, int vertexCount, SDL_Texture* texture, QuadCopy& out) {
    if (!texture) return false;
    int corners[4], shared[2];
    if (!QuadCorners(tri, vertexCount, corners, shared)) return false;
    // The corners by their texels: top left, top right, bottom left, bottom right of the texture.
    float u0 = v[corners[0]].tex_coord.x, u1 = u0, v0 = v[corners[0]].tex_coord.y, v1 = v0;
    for (int c : corners) {
        u0 = std::min(u0, v[c].tex_coord.x);
        u1 = std::max(u1, v[c].tex_coord.x);
        v0 = std::min(v0, v[c].tex_coord.y);
        v1 = std::max(v1, v[c].tex_coord.y);
    }
    if (u0 == u1 || v0 == v1) return false;
    const SDL_Vertex* at[4] = {};
    int slotOf[2] = {-1, -1};  // of the shared corners
    const SDL_Color color = v[corners[0]].color;
    for (int c : corners) {
        const SDL_Vertex& w = v[c];
        if (!SameColor(w.color, color)) return false;
        if ((w.tex_coord.x != u0 && w.tex_coord.x != u1) || (w.tex_coord.y != v0 && w.tex_coord.y != v1))
            return false;
        const int slot = (w.tex_coord.x == u0 ? 0 : 1) + (w.tex_coord.y == v0 ? 0 : 2);
        if (at[slot]) return false;
        at[slot] = &w;
        for (int k = 0; k < 2; ++k)
            if (shared[k] == c) slotOf[k] = slot;
    }
    // The triangles share a diagonal, so together they cover the rectangle.
    if (slotOf[0] + slotOf[1] != 3) return false;
    const SDL_FPoint a = at[0]->position, b = at[1]->position, c = at[2]->position, d = at[3]->position;
    const float ex = b.x - a.x, ey = b.y - a.y;  // the texture's x on screen
    const float fx = c.x - a.x, fy = c.y - a.y;  // its y
    const float tolerance = 0.01f;
    if (std::fabs(a.x + ex + fx - d.x) > tolerance || std::fabs(a.y + ey + fy - d.y) > tolerance)
        return false;
    const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
    if (!(w > 0.5f) || !(h > 0.5f) || !std::isfinite(w) || !std::isfinite(h)) return false;
    // Square corners, and turned, not mirrored (y runs down on screen).
    if (std::fabs(ex * fx + ey * fy) > 1e-3f * w * h || ex * fy - ey * fx <= 0) return false;

    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float sx = u0 * float(tw), sy = v0 * float(th), sx1 = u1 * float(tw), sy1 = v1 * float(th);
    if (!NearWhole(sx) || !NearWhole(sy) || !NearWhole(sx1) || !NearWhole(sy1)) return false;
    const int ix = int(std::round(sx)), iy = int(std::round(sy));
    out.src = {ix, iy, int(std::round(sx1)) - ix, int(std::round(sy1)) - iy};
    if (out.src.x < 0 || out.src.y < 0 || out.src.x + out.src.w > tw || out.src.y + out.src.h > th)
        return false;
    const float cx = (a.x + d.x) / 2, cy = (a.y + d.y) / 2;
    out.dst = {cx - w / 2, cy - h / 2, w, h};
    out.angle = std::atan2(double(ey), double(ex)) * 180.0 / 3.14159265358979323846;
    out.flip = SDL_FLIP_NONE;
    out.color = color;
    return true;
}

}  // namespace

void Renderer::DrawGeometry(const Texture* t, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
    auto& d = *impl_;
    if (!d.renderer || vertexCount <= 0) return;
    if (t && !t->sdl()) return;
    SDL_Texture* texture = t ? t->sdl() : nullptr;
    if (d.scratch.size() < std::size_t(vertexCount)) d.scratch.resize(std::size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        d.scratch[std::size_t(i)] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    const SDL_Vertex* sv = d.scratch.data();
    if (!d.software || !indices || indexCount % 6 != 0) {
        SDL_RenderGeometry(d.renderer, texture, sv, vertexCount, indices, indices ? indexCount : 0);
        return;
    }
    // The software renderer rasterises triangles slowly; rectangles among them, turned or not, go as
    // copies, in order.
    int pending = 0;  // first index not yet drawn
    QuadCopy quad;
    Uint32 format = 0;
    if (texture) SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    // What the copies below may keep or bake: plain 32-bit textures (not video frames).
    const bool ours = texture && format == SDL_PIXELFORMAT_ARGB8888;
    for (int at = 0; at < indexCount; at += 6) {
        const bool straight = AsCopy(sv, indices + at, vertexCount, texture, quad);
        if (!straight && !(ours && AsTurnedCopy(sv, indices + at, vertexCount, texture, quad))) continue;
        if (at > pending)
            SDL_RenderGeometry(d.renderer, texture, sv, vertexCount, indices + pending, at - pending);
        pending = at + 6;
        if (quad.color.a == 0) continue;
        if (!straight) {
            const int w = int(std::lround(quad.dst.w)), h = int(std::lround(quad.dst.h));
            if (w <= 0 || h <= 0) continue;
            const SDL_Rect to{int(std::lround(quad.dst.x + quad.dst.w / 2 - float(w) / 2)),
                              int(std::lround(quad.dst.y + quad.dst.h / 2 - float(h) / 2)), w, h};
            d.Copy(*t, quad.src, to, quad.angle, quad.color, cacheScaledCopies, scaledCacheBudget,
                   ownTurnedCopies);
            continue;
        }
        // The software copy truncates position and size separately, so two sprites that meet (a tube's
        // body on its bottom) could leave a pixel between them. Each edge is rounded on its own instead.
        {
            const float x0 = std::round(quad.dst.x), y0 = std::round(quad.dst.y);
            const float x1 = std::round(quad.dst.x + quad.dst.w), y1 = std::round(quad.dst.y + quad.dst.h);
            quad.dst = {x0, y0, x1 - x0, y1 - y0};
            if (quad.dst.w <= 0 || quad.dst.h <= 0) continue;
        }
        if (ours && quad.flip == SDL_FLIP_NONE) {
            const SDL_Rect to{int(quad.dst.x), int(quad.dst.y), int(quad.dst.w), int(quad.dst.h)};
            d.Copy(*t, quad.src, to, 0, quad.color, cacheScaledCopies, scaledCacheBudget, false);
        } else if (texture) {
            SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
            SDL_SetTextureAlphaMod(texture, quad.color.a);
            SDL_RenderCopyExF(d.renderer, texture, &quad.src, &quad.dst, 0, nullptr,
                              SDL_RendererFlip(quad.flip));
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(d.renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
            SDL_RenderFillRectF(d.renderer, &quad.dst);
        }
    }
    if (pending < indexCount)
        SDL_RenderGeometry(d.renderer, texture, sv, vertexCount, indices + pending, indexCount - pending);
}

namespace {

constexpr SDL_Color White{255, 255, 255, 255};

bool Neutral(SDL_Color c) {
    return SameColor(c, White);
}

}  // namespace

void Renderer::Impl::Copy(const Texture& t, const SDL_Rect& src, const SDL_Rect& to, double angle,
                          SDL_Color tint, bool keep, long long budget, bool ownTurned) {
    SDL_Texture* source = t.sdl();
    const int w = to.w, h = to.h;
    const bool stretched = w != src.w || h != src.h, turned = angle != 0;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    auto draw = [&](SDL_Texture* from, const SDL_Rect* fromRect, SDL_Color mod) {
        SDL_SetTextureBlendMode(from, mode);
        SDL_SetTextureColorMod(from, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(from, mod.a);
        if (turned && ownTurned && mode == SDL_BLENDMODE_BLEND) {
            // A kept copy or a source that is not drawn into does not change while it lives; the
            // scratch does, every draw.
            const SDL_Rect whole{0, 0, w, h};
            const SDL_Rect& rect = fromRect ? *fromRect : whole;
            int access = SDL_TEXTUREACCESS_TARGET;
            if (from == source) SDL_QueryTexture(source, nullptr, &access, nullptr, nullptr);
            const bool same =
                from == source ? access != SDL_TEXTUREACCESS_TARGET : from != bakeScratch.texture;
            if (rect.w == w && rect.h == h &&
                TurnedCopy(from, rect, to, angle, mod, from == source ? t.version() : 0, same))
                return;
            SDL_SetTextureBlendMode(from, mode);
            SDL_SetTextureColorMod(from, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(from, mod.a);
        }
        if (turned) {
            // Turned on nearest texels, as the triangles it stands for were: SDL's filtered turn costs
            // as much as a whole frame for a few dozen coins.
            SDL_ScaleMode filter = SDL_ScaleModeNearest;
            SDL_GetTextureScaleMode(from, &filter);
            SDL_SetTextureScaleMode(from, SDL_ScaleModeNearest);
            SDL_RenderCopyEx(renderer, from, fromRect, &to, angle, nullptr, SDL_FLIP_NONE);
            SDL_SetTextureScaleMode(from, filter);
        } else {
            SDL_RenderCopy(renderer, from, fromRect, &to);
        }
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
    };
    // Baked for this one draw, then drawn untinted from there.
    auto viaScratch = [&](SDL_Texture* from, const SDL_Rect* fromRect, SDL_Color bake) {
        SDL_Texture* s = Scratch(w, h);
        if (!s) return false;
        Bake(s, w, h, from, fromRect, bake);
        const SDL_Rect part{0, 0, w, h};
        draw(s, &part, White);
        return true;
    };

    if (Neutral(tint)) {
        if (!stretched) return draw(source, &src, White);
        // A straight copy stretches as SDL copies it; a kept stretch lands the same only wholly inside
        // the target, where SDL's clipping cannot shift the stretch.
        bool lands = turned;
        if (!turned && !SDL_RenderIsClipEnabled(renderer)) {
            int tw = 0, th = 0;
            TargetSize(tw, th);
            lands = to.x >= 0 && to.y >= 0 && to.x + w <= tw && to.y + h <= th;
        }
        if (keep && lands)
            if (SDL_Texture* kept = KeptCopy(t, src, w, h, White, 2, budget))
                return draw(kept, nullptr, White);
        // SDL would stretch a turned copy its own way: stretched as a kept copy is, then turned.
        if (turned && viaScratch(source, &src, White)) return;
        return draw(source, &src, White);
    }
    // Tinted, into the game's frame: the texels are stretched and modulated first, then blended
    // untinted, whether the tint is baked into a kept copy (it held for some frames) or into the scratch
    // for this draw (it animates), so both land the same. A tint must hold a frame longer than a size: a
    // fade changes every frame and would only churn the cache. Retained layers draw the same way, so
    // a layer's pixels come out as the directly drawn frame's.
    if (keep)
        if (SDL_Texture* baked = KeptCopy(t, src, w, h, tint, 3, budget)) return draw(baked, nullptr, White);
    SDL_Texture* from = source;
    const SDL_Rect* fromRect = &src;
    if (keep && stretched)
        if (SDL_Texture* kept = KeptCopy(t, src, w, h, White, 2, budget)) {
            from = kept;
            fromRect = nullptr;
        }
    if (viaScratch(from, fromRect, tint)) return;
    draw(source, &src, tint);
}

void Renderer::Impl::Bake(SDL_Texture* into, int w, int h, SDL_Texture* from, const SDL_Rect* fromRect,
                          SDL_Color tint) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetRenderTarget(renderer, into);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &mode);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(from, tint.a);
    const SDL_Rect part{0, 0, w, h};
    SDL_RenderCopy(renderer, from, fromRect, &part);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureBlendMode(from, mode);
    SDL_SetRenderTarget(renderer, previous);
    if (clipped) SDL_RenderSetClipRect(renderer, &clip);
}

SDL_Texture* Renderer::Impl::Grown(Held& held, int w, int h, int access) {
    if (held.texture && w <= held.width && h <= held.height) return held.texture;
    const int gw = std::max(w, held.width), gh = std::max(h, held.height);
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, gw, gh);
    if (!made) return nullptr;
    if (held.texture) SDL_DestroyTexture(held.texture);
    held = {made, gw, gh};
    return made;
}

SDL_Texture* Renderer::Impl::Scratch(int w, int h) {
    return Grown(bakeScratch, w, h, SDL_TEXTUREACCESS_TARGET);
}

const std::uint32_t* Renderer::Impl::ReadTexels(SDL_Texture* from, const SDL_Rect& rect,
                                                std::uint64_t version, bool keep) {
    for (std::size_t i = 0; i < texels.size(); ++i) {
        Texels& e = texels[i];
        if (e.texture != from || e.version != version || e.rect.x != rect.x || e.rect.y != rect.y ||
            e.rect.w != rect.w || e.rect.h != rect.h)
            continue;
        if (i + 1 != texels.size())
            std::rotate(texels.begin() + std::ptrdiff_t(i), texels.begin() + std::ptrdiff_t(i) + 1,
                        texels.end());
        return texels.back().pixels.data();
    }
    int access = 0;
    if (SDL_QueryTexture(from, nullptr, &access, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    SDL_Rect read = rect;
    if (access == SDL_TEXTUREACCESS_TARGET) {
        SDL_SetRenderTarget(renderer, from);
    } else {
        // Copied unblended and unmodulated into a target first: only targets can be read.
        SDL_Texture* reader = Grown(texelReader, rect.w, rect.h, SDL_TEXTUREACCESS_TARGET);
        if (!reader) return nullptr;
        SDL_SetRenderTarget(renderer, reader);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_GetTextureBlendMode(from, &mode);
        SDL_GetTextureColorMod(from, &r, &g, &b);
        SDL_GetTextureAlphaMod(from, &a);
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
        read = {0, 0, rect.w, rect.h};
        SDL_RenderCopy(renderer, from, &rect, &read);
        SDL_SetTextureBlendMode(from, mode);
        SDL_SetTextureColorMod(from, r, g, b);
        SDL_SetTextureAlphaMod(from, a);
    }
    std::vector<std::uint32_t> pixels(std::size_t(rect.w) * std::size_t(rect.h));
    const bool ok =
        SDL_RenderReadPixels(renderer, &read, SDL_PIXELFORMAT_ARGB8888, pixels.data(), rect.w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (clipped) SDL_RenderSetClipRect(renderer, &clip);
    if (!ok) return nullptr;
    if (!keep) {
        passingTexels = std::move(pixels);
        return passingTexels.data();
    }
    // A few sprites turn at once (coins of one kind); beyond that the least recently used go.
    if (texels.size() >= 16) texels.erase(texels.begin());
    texels.push_back({from, version, rect, std::move(pixels)});
    return texels.back().pixels.data();
}

bool Renderer::Impl::TurnedCopy(SDL_Texture* from, const SDL_Rect& rect, const SDL_Rect& to, double angle,
                                SDL_Color mod, std::uint64_t version, bool keep) {
    if (!TurnedSprite::Turnable(angle) || rect.w <= 0 || rect.h <= 0) return false;
    const TurnedSprite::Box box = TurnedSprite::Layout(to.w, to.h, angle);
    if (box.w <= 0 || box.h <= 0) return true;
    const std::uint32_t* source = ReadTexels(from, rect, version, keep);
    if (!source) return false;
    // Straight onto the frame where its pixels can be reached, and blended as SDL blends an unmodulated
    // copy: only the pixels the sprite covers are touched.
    SDL_Surface* surface = SDL_GetRenderTarget(renderer) ? nullptr : OutputSurface();
    const SDL_PixelFormat* f = surface ? surface->format : nullptr;
    if (f && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
        f->Bmask == 0x000000FFu && SameColor(mod, SDL_Color{255, 255, 255, 255})) {
        SDL_Rect clip{0, 0, surface->w, surface->h};
        if (SDL_RenderIsClipEnabled(renderer)) {
            SDL_Rect set{};
            SDL_RenderGetClipRect(renderer, &set);
            if (!SDL_IntersectRect(&set, &clip, &clip)) return true;
        }
        if (SDL_RenderFlush(renderer) != 0) return false;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        TurnedSprite::Blend(source, rect.w, rect.h, rect.w, angle, box,
                            static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, to.x + box.x,
                            to.y + box.y, {clip.x, clip.y, clip.w, clip.h});
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return true;
    }
    SDL_Texture* into = Grown(turnBox, box.w, box.h, SDL_TEXTUREACCESS_STREAMING);
    if (!into) return false;
    const SDL_Rect part{0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    // Locking waits for any copy still queued from the box.
    if (SDL_LockTexture(into, &part, &pixels, &pitch) != 0) return false;
    TurnedSprite::Turn(source, rect.w, rect.h, rect.w, angle, box, static_cast<std::uint32_t*>(pixels),
                       pitch / 4);
    SDL_UnlockTexture(into);
    SDL_SetTextureBlendMode(into, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(into, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(into, mod.a);
    const SDL_Rect at{to.x + box.x, to.y + box.y, box.w, box.h};
    SDL_RenderCopy(renderer, into, &part, &at);
    return true;
}

void Renderer::Impl::TargetSize(int& w, int& h) const {
    w = h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer, &w, &h);
}

SDL_Texture* Renderer::Impl::KeptCopy(const Texture& t, const SDL_Rect& src, int w, int h, SDL_Color tint,
                                      int holdFrames, long long budget) {
    ++copyClock;
    const std::size_t limit = 256;  // entries, seen-once ones included (a short list scans fast)
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        Scaled& e = scaled[i];
        if (e.source != &t || e.w != w || e.h != h || e.src.x != src.x || e.src.y != src.y ||
            e.src.w != src.w || e.src.h != src.h || !SameColor(e.tint, tint))
            continue;
        if (e.version != t.version()) {
            DropScaled(i);
            break;
        }
        e.used = copyClock;
        if (e.texture) return e.texture;
        // Asked for in enough frames running: a size (and tint) that holds, worth keeping; one that
        // animates changes every frame and would only churn the cache.
        if (e.frame + 1 == frameClock)
            ++e.streak;
        else if (e.frame != frameClock)
            e.streak = 1;
        e.frame = frameClock;
        if (e.streak < holdFrames) return nullptr;
        // Evict the least recently used until it fits.
        const long long need = (long long)w * h;
        if (need > budget) return nullptr;
        while (scaledPixels + need > budget) {
            std::size_t oldest = scaled.size();
            for (std::size_t k = 0; k < scaled.size(); ++k)
                if (scaled[k].texture && k != i &&
                    (oldest == scaled.size() || scaled[k].used < scaled[oldest].used))
                    oldest = k;
            if (oldest == scaled.size()) return nullptr;
            const bool last = i == scaled.size() - 1;
            DropScaled(oldest);
            if (last) i = oldest;  // the entry moved into the freed place
        }
        SDL_Texture* made =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!made) return nullptr;
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        Bake(made, w, h, t.sdl(), &src, tint);
        scaled[i].texture = made;
        scaledPixels += need;
        return made;
    }
    if (scaled.size() >= limit) {
        // Room for the newcomer: the oldest entry never made, else the oldest of all.
        std::size_t oldest = scaled.size();
        for (std::size_t k = 0; k < scaled.size(); ++k)
            if (!scaled[k].texture && (oldest == scaled.size() || scaled[k].used < scaled[oldest].used))
                oldest = k;
        if (oldest == scaled.size()) {
            oldest = 0;
            for (std::size_t k = 1; k < scaled.size(); ++k)
                if (scaled[k].used < scaled[oldest].used) oldest = k;
        }
        DropScaled(oldest);
    }
    scaled.push_back({&t, t.version(), src, w, h, tint, nullptr, copyClock, frameClock, 1});
    return nullptr;
}

long long Renderer::scaledCachePixels() const {
    return impl_->scaledPixels;
}

int Renderer::scaledCacheEntries() const {
    int n = 0;
    for (const auto& e : impl_->scaled) n += e.texture ? 1 : 0;
    return n;
}

void Renderer::SetClip(const Rect& r) {
    if (!impl_->renderer) return;
    SDL_Rect c = ToSdlRect(r);
    SDL_RenderSetClipRect(impl_->renderer, &c);
}

void Renderer::ClearClip() {
    if (impl_->renderer) SDL_RenderSetClipRect(impl_->renderer, nullptr);
}

void Renderer::Track(Texture* t) {
    t->owner_ = this;
    t->ownerIndex_ = impl_->textures.size();
    impl_->textures.push_back(t);
}

void Renderer::Untrack(Texture* t) {
    impl_->ForgetScaled(t);
    impl_->ForgetTexels(t->sdl());
    auto& list = impl_->textures;
    std::size_t i = t->ownerIndex_;
    if (i >= list.size() || list[i] != t) return;
    list[i] = list.back();
    list[i]->ownerIndex_ = i;
    list.pop_back();
    t->owner_ = nullptr;
}

}  // namespace engine
