#include "engine/ui/CanvasLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// More dirty regions than this are merged: each costs a pass over the elements.
constexpr std::size_t kMaxRegions = 6;
// Frames a layer found too busy is drawn directly before it is built again (unless it holds still).
constexpr int kCooldownFrames = 30;

SDL_Rect ToSdl(const Rect& r) {
    return {int(r.x), int(r.y), int(r.width), int(r.height)};
}

bool Empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

Rect Union(const Rect& a, const Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
    return !Empty(Intersection(a, b));
}

float Area(const Rect& r) {
    return Empty(r) ? 0 : r.width * r.height;
}

bool SameLook(const CanvasLayer::Element& a, const CanvasLayer::Element& b) {
    return a.known && b.known && a.state == b.state && a.alpha == b.alpha &&
           std::memcmp(&a.matrix, &b.matrix, sizeof a.matrix) == 0;
}

// The render target in use is put back however the drawing ends.
struct TargetScope {
    SDL_Renderer* sdl;
    SDL_Texture* previous;
    TargetScope(SDL_Renderer* r, SDL_Texture* t) : sdl(r), previous(SDL_GetRenderTarget(r)) {
        SDL_SetRenderTarget(sdl, t);
    }
    ~TargetScope() {
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(sdl, previous);
    }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
};

}  // namespace

CanvasLayer::CanvasLayer() = default;
CanvasLayer::~CanvasLayer() = default;

long long CanvasLayer::pixels() const {
    long long n = 0;
    if (target_) n += (long long)target_->width() * target_->height();
    if (straight_) n += (long long)straight_->width() * straight_->height();
    return n;
}

void CanvasLayer::Fit(int width, int height) {
    if (width == width_ && height == height_ && (!target_ || target_->sdl())) return;
    // A new output size: drawn again at the new size, so the composite never scales.
    target_.reset();
    straight_.reset();
    valid_ = false;
    failed_ = false;
    last_.clear();
    cover_.clear();
    width_ = width;
    height_ = height;
}

bool CanvasLayer::Allocate() {
    if (target_ && target_->sdl()) return true;
    if (failed_) return false;  // said once already; tried again at another size
    failed_ = true;
    target_ = Texture::RenderTarget(width_, height_);
    if (!target_) return false;
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultipliedBlend_ = SDL_SetTextureBlendMode(target_->sdl(), premultiplied) == 0;
    if (!premultipliedBlend_) {
        // The software renderer blends straight colour only: a copy of the layer is kept with the
        // premultiplication undone where it changed.
        straight_ = Texture::RenderTarget(width_, height_);
        if (!straight_) {
            target_.reset();
            return false;
        }
    }
    failed_ = false;
    return true;
}

void CanvasLayer::AddDirty(Rect r) {
    AddRegion(dirty_, r);
}

void CanvasLayer::AddRegion(std::vector<Rect>& regions, Rect r) const {
    r = Intersection(r, {0, 0, float(width_), float(height_)});
    if (Empty(r)) return;
    // Merge with every region it touches, then keep the list short by merging the cheapest pair.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < regions.size(); ++i)
            if (Overlap(regions[i], r)) {
                r = Union(r, regions[i]);
                regions.erase(regions.begin() + std::ptrdiff_t(i));
                merged = true;
                break;
            }
    }
    regions.push_back(r);
    if (regions.size() <= kMaxRegions) return;
    std::size_t bi = 0, bj = 1;
    float best = -1;
    for (std::size_t i = 0; i < regions.size(); ++i)
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const float grow = Area(Union(regions[i], regions[j])) - Area(regions[i]) - Area(regions[j]);
            if (best < 0 || grow < best) {
                best = grow;
                bi = i;
                bj = j;
            }
        }
    Rect u = Union(regions[bi], regions[bj]);
    regions.erase(regions.begin() + std::ptrdiff_t(bj));
    regions.erase(regions.begin() + std::ptrdiff_t(bi));
    AddRegion(regions, u);
}

bool CanvasLayer::Draw(Renderer& renderer, CanvasPainter& painter, std::vector<Element>& elements) {
    if (renderer.pixelWidth() <= 0 || renderer.pixelHeight() <= 0) return false;
    Fit(renderer.pixelWidth(), renderer.pixelHeight());
    dirty_.clear();
    bool same = elements.size() == last_.size();
    for (std::size_t i = 0; same && i < elements.size(); ++i) same = elements[i].graphic == last_[i].graphic;

    bool full = !valid_ || !same;
    if (full) {
        // Built when the canvas holds still, or when only a few of its elements change each frame
        // (a counter, a timer); one that moves all over is drawn directly, and after it turned out
        // too busy for the layer it waits a while before trying again.
        std::size_t changed = same ? 0 : elements.size();
        for (std::size_t i = 0; same && i < elements.size(); ++i)
            if (!SameLook(elements[i], last_[i])) ++changed;
        if (cooldown_ > 0) --cooldown_;
        const bool settled = same && changed == 0;
        const bool few = same && changed * 4 <= elements.size() && cooldown_ == 0;
        if (!settled && !few) {
            valid_ = false;
            last_ = elements;
            return false;
        }
        AddDirty({0, 0, float(width_), float(height_)});
    } else {
        float area = 0;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            Element& e = elements[i];
            const Element& old = last_[i];
            e.bounds = old.bounds;
            if (SameLook(e, old)) continue;
            AddDirty(old.bounds);
            painter.SetMeasuring(true);
            painter.SetElement(e.matrix, e.alpha);
            e.graphic->Render(painter);
            painter.SetMeasuring(false);
            e.bounds = painter.flushedBounds();
            AddDirty(e.bounds);
        }
        // Redrawing, publishing and laying on the changed regions must cost well under drawing every
        // element directly, or the layer is not worth it (many small things moving).
        float drawn = 0;
        for (const Element& e : elements) drawn += Area(e.bounds);
        for (const Rect& r : dirty_) area += Area(r);
        if (area > 0.5f * drawn) {
            valid_ = false;
            cooldown_ = kCooldownFrames;
            last_ = elements;
            return false;
        }
    }
    const bool redrawn = !dirty_.empty();
    // The textures are made when first drawn into, so a canvas that never holds still costs none.
    if (!Allocate()) {
        valid_ = false;
        last_ = elements;
        return false;
    }
    if (redrawn) {
        valid_ = false;  // until the redraw has gone through
        Redraw(renderer, painter, elements);
        valid_ = true;
    }
    last_ = elements;

    // Laid on where the elements are: a few regions, not the box around them all.
    if (redrawn) {
        cover_.clear();
        for (const Element& e : elements) AddRegion(cover_, e.bounds);
    }
    SDL_Texture* layer = premultipliedBlend_ ? target_->sdl() : straight_->sdl();
    for (const Rect& r : cover_) {
        const SDL_Rect c = ToSdl(r);
        SDL_RenderCopy(renderer.sdl(), layer, &c, &c);
    }
    return true;
}

void CanvasLayer::Redraw(Renderer& renderer, CanvasPainter& painter, std::vector<Element>& elements) {
    SDL_Renderer* sdl = renderer.sdl();
    TargetScope scope(sdl, target_->sdl());
    const bool full = dirty_.size() == 1 && dirty_[0] == Rect{0, 0, float(width_), float(height_)};
    for (const Rect& d : dirty_) {
        const SDL_Rect clip = ToSdl(d);
        SDL_RenderSetClipRect(sdl, &clip);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderFillRect(sdl, &clip);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (Element& e : elements) {
            if (!full && !Overlap(e.bounds, d)) continue;
            painter.SetElement(e.matrix, e.alpha);
            e.graphic->Render(painter);
            if (full) e.bounds = painter.flushedBounds();
        }
        ++redraws_;
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    if (full) {
        // Only what the elements cover is ever laid on the frame, so only that needs publishing.
        dirty_.clear();
        for (const Element& e : elements) AddDirty(e.bounds);
    }
    if (!premultipliedBlend_) Publish(renderer);
}

void CanvasLayer::Publish(Renderer& renderer) {
    for (const Rect& d : dirty_) {
        const SDL_Rect r = ToSdl(d);
        if (r.w <= 0 || r.h <= 0) continue;
        scratch_.resize(std::size_t(r.w) * std::size_t(r.h));
        if (SDL_RenderReadPixels(renderer.sdl(), &r, SDL_PIXELFORMAT_ARGB8888, scratch_.data(), r.w * 4) !=
            0) {
            Log::Error(std::string("Cannot read a layer back: ") + SDL_GetError());
            valid_ = false;
            continue;
        }
        for (std::uint32_t& p : scratch_) {
            const std::uint32_t a = p >> 24;
            if (a == 0) {
                p = 0;
            } else if (a != 255) {
                auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 256) / a); };
                p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
            }
        }
        SDL_UpdateTexture(straight_->sdl(), &r, scratch_.data(), r.w * 4);
    }
}

}  // namespace engine
