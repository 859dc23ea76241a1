#include "engine/ui/CanvasLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    return (long long)black_.capacity() + (long long)white_.capacity();
}

void CanvasLayer::Fit(int width, int height) {
    if (width == width_ && height == height_) return;
    // A new output size: drawn again at the new size, so the composite never scales. The drawings are
    // made when first drawn into, so a canvas that never holds still holds none.
    black_.clear();
    black_.shrink_to_fit();
    white_.clear();
    white_.shrink_to_fit();
    valid_ = false;
    last_.clear();
    cover_.clear();
    width_ = width;
    height_ = height;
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

bool CanvasLayer::Draw(Renderer& renderer, CanvasPainter& painter, std::vector<Element>& elements,
                       Texture* target) {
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
    if (redrawn) {
        if (!target || !target->sdl() || target->width() != width_ || target->height() != height_) {
            valid_ = false;
            last_ = elements;
            return false;
        }
        const std::size_t size = std::size_t(width_) * std::size_t(height_);
        if (black_.size() != size) {
            black_.assign(size, 0);
            white_.assign(size, 0);
        }
        valid_ = true;  // unless the redraw cannot read its drawing back
        Redraw(renderer, painter, elements, *target);
        if (!valid_) {
            last_ = elements;
            return false;
        }
    }
    last_ = elements;

    // Laid on where the elements are: a few regions, not the box around them all.
    if (redrawn) {
        cover_.clear();
        for (const Element& e : elements) AddRegion(cover_, e.bounds);
    }
    for (const Rect& r : cover_)
        if (!Composite(renderer, r)) {
            // Nothing of it reached the frame yet (the first region fails as the others would).
            valid_ = false;
            return false;
        }
    return true;
}

void CanvasLayer::Redraw(Renderer& renderer, CanvasPainter& painter, std::vector<Element>& elements,
                         Texture& target) {
    SDL_Renderer* sdl = renderer.sdl();
    const bool full = dirty_.size() == 1 && dirty_[0] == Rect{0, 0, float(width_), float(height_)};
    if (full) {
        // Only what the elements cover is ever laid on the frame, so only that is drawn.
        dirty_.clear();
        painter.SetMeasuring(true);
        for (Element& e : elements) {
            painter.SetElement(e.matrix, e.alpha);
            e.graphic->Render(painter);
            e.bounds = painter.flushedBounds();
            AddDirty(e.bounds);
        }
        painter.SetMeasuring(false);
    }
    TargetScope scope(sdl, target.sdl());
    auto draw = [&](const SDL_Rect& clip, const Rect& region, Uint8 under) {
        SDL_RenderSetClipRect(sdl, &clip);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, under, under, under, under);
        SDL_RenderFillRect(sdl, &clip);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (Element& e : elements) {
            if (!Overlap(e.bounds, region)) continue;
            painter.SetElement(e.matrix, e.alpha);
            e.graphic->Render(painter);
        }
    };
    for (const Rect& d : dirty_) {
        const SDL_Rect clip = ToSdl(d);
        if (clip.w <= 0 || clip.h <= 0) continue;
        // Drawn over black and over white, the region shows what the elements make of any colour under
        // them: the frame's share is read off between the two, with SDL's own rounding in both.
        const std::size_t offset = std::size_t(clip.y) * std::size_t(width_) + std::size_t(clip.x);
        for (auto [under, into] :
             {std::pair{Uint8(0), black_.data()}, std::pair{Uint8(255), white_.data()}}) {
            draw(clip, d, under);
            if (SDL_RenderReadPixels(sdl, &clip, SDL_PIXELFORMAT_ARGB8888, into + offset, width_ * 4) != 0) {
                Log::Error(std::string("Cannot read a layer back: ") + SDL_GetError());
                valid_ = false;
                return;
            }
        }
        ++redraws_;
    }
}

namespace {

// One row: each colour channel runs from the layer drawn over black (where the frame under is 0) to the
// layer drawn over white (where it is 255), in proportion to the frame's value. Where the layer is
// opaque the two are the same; where it is empty they are 0 and 255, and the frame shows through.
// One pixel channel by channel.
inline std::uint32_t CompositePixel(std::uint32_t b, std::uint32_t w, std::uint32_t d) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t lo = (b >> shift) & 0xFFu, hi = (w >> shift) & 0xFFu, f = (d >> shift) & 0xFFu;
        // hi >= lo (what lies under shows through, never darkens). Rounded a quarter level low: each of
        // SDL's blits truncates, so a stack of translucent elements drawn directly comes out a little
        // below the straight line between the two.
        out |= (lo + ((hi - lo) * f + 64) / 255) << shift;
    }
    return out;
}

void CompositeRow(std::uint32_t* frame, const std::uint32_t* black, const std::uint32_t* white, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes; runs the layer leaves clear or covers are skipped or copied.
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi32(-1), round = _mm_set1_epi16(64),
                  magic = _mm_set1_epi16(short(0x8081));
    for (; i + 4 <= n; i += 4) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(black + i));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(white + i));
        if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(b, zero), _mm_cmpeq_epi32(w, ones))) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(b, w)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + i), b);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(frame + i));
        auto half = [&](__m128i bl, __m128i wl, __m128i dl) {
            // (hi - lo) * f + 64 stays below 65536; floor(x / 255) is the high half of x * 0x8081, >> 7.
            const __m128i x = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(wl, bl), dl), round);
            return _mm_add_epi16(bl, _mm_srli_epi16(_mm_mulhi_epu16(x, magic), 7));
        };
        const __m128i low =
            half(_mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(w, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high =
            half(_mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(w, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < n; ++i) frame[i] = CompositePixel(black[i], white[i], frame[i]);
}

}  // namespace

bool CanvasLayer::Composite(Renderer& renderer, const Rect& region) {
    const SDL_Rect r = ToSdl(region);
    if (r.w <= 0 || r.h <= 0) return true;
    SDL_Renderer* sdl = renderer.sdl();
    const std::size_t w = std::size_t(r.w),
                      offset = std::size_t(r.y) * std::size_t(width_) + std::size_t(r.x);
    const std::uint32_t* black = black_.data() + offset;
    const std::uint32_t* white = white_.data() + offset;
    SDL_Texture* target = SDL_GetRenderTarget(sdl);
    if (!target) {
        // A software renderer with no target draws into its surface (headless, or the window's).
        SDL_Surface* surface = renderer.outputSurface();
        const SDL_PixelFormat* f = surface ? surface->format : nullptr;
        const bool argb = f && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
                          f->Bmask == 0x000000FFu && (f->Amask == 0 || f->Amask == 0xFF000000u);
        if (!argb) return false;
        if (SDL_RenderFlush(sdl) != 0) return false;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        for (int y = 0; y < r.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                         std::size_t(r.y + y) * std::size_t(surface->pitch)) +
                        r.x;
            CompositeRow(row, black + std::size_t(y) * std::size_t(width_),
                         white + std::size_t(y) * std::size_t(width_), r.w);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return true;
    }
    // A frame in a texture: read the region (which draws what is queued first), lay the layer on, put it
    // back.
    scratch_.resize(w * std::size_t(r.h));
    if (SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_ARGB8888, scratch_.data(), r.w * 4) != 0) return false;
    for (int y = 0; y < r.h; ++y)
        CompositeRow(scratch_.data() + std::size_t(y) * w, black + std::size_t(y) * std::size_t(width_),
                     white + std::size_t(y) * std::size_t(width_), r.w);
    return SDL_UpdateTexture(target, &r, scratch_.data(), r.w * 4) == 0;
}

}  // namespace engine
