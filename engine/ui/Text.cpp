/*
 * Rasterises a string to a white texture in output pixels and draws it as a tinted quad in canvas
 * units, with an optional blurred shadow below. Draw works out the pixel size, wrap width, column
 * and blur, and calls Rasterize only when Matches finds that one of the inputs differs from the
 * stored key. Colour and position are not in the key, so changing them reuses the textures.
 * HashContent reports the text's own settings along with the library's default fonts.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

long long g_totalRasterizations = 0;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// One box pass along rows (step 1) or columns (step w), zero outside the image.
void BoxPass(const std::vector<float>& in, std::vector<float>& out, int w, int h, int r, bool rows) {
    const int lines = rows ? h : w, length = rows ? w : h;
    const int stride = rows ? 1 : w, lineStep = rows ? w : 1;
    // The divisor stays 2r + 1 at the borders too, which is how pixels outside count as zero.
    const float norm = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        const int base = l * lineStep;
        float sum = 0;
        for (int i = 0; i <= std::min(r, length - 1); ++i) sum += in[std::size_t(base + i * stride)];
        for (int i = 0; i < length; ++i) {
            out[std::size_t(base + i * stride)] = sum * norm;
            int add = i + r + 1, drop = i - r;
            if (add < length) sum += in[std::size_t(base + add * stride)];
            if (drop >= 0) sum -= in[std::size_t(base + drop * stride)];
        }
    }
}

// A white copy of the glyphs' coverage, blurred, with `pad` pixels of room on every side.
SurfacePtr SoftShadow(SDL_Surface* glyphs, int pad) {
    SurfacePtr src(SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!src) return nullptr;
    const int w = src->w + 2 * pad, h = src->h + 2 * pad;
    std::vector<float> a(std::size_t(w) * std::size_t(h), 0.0f), tmp(a.size());
    if (SDL_MUSTLOCK(src.get())) SDL_LockSurface(src.get());
    // Rows are stepped by pitch, in bytes, because a surface row may be longer than its pixels.
    // The top byte of an ARGB8888 pixel is its alpha.
    for (int y = 0; y < src->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < src->w; ++x) a[std::size_t((y + pad) * w + x + pad)] = float(row[x] >> 24);
    }
    if (SDL_MUSTLOCK(src.get())) SDL_UnlockSurface(src.get());
    // Two box passes each way come close to a gaussian.
    const int r = std::max(1, pad / 2);
    // Two passes of radius r spread coverage by 2r pixels: a pad of 4 gives r = 2 and a reach of
    // 4, which just fits the margin. Each round ends with the result back in a. A pad of 0 leaves
    // a sharp copy.
    if (pad > 0)
        for (int k = 0; k < 2; ++k) {
            BoxPass(a, tmp, w, h, r, true);
            BoxPass(tmp, a, w, h, r, false);
        }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            // Rounding in the running sums can leave a value slightly below zero, so it is clamped
            // before the unsigned conversion.
            auto alpha = Uint32(std::clamp(a[std::size_t(y * w + x)], 0.0f, 255.0f) + 0.5f);
            row[x] = (alpha << 24) | 0xFFFFFFu;
        }
    }
    return out;
}

}  // namespace

// Texts often lie over controls; they should not take the controls' clicks.
Text::Text() {
    raycastTarget = false;
}

long long Text::totalRasterizations() {
    return g_totalRasterizations;
}

bool Text::Matches(const std::string& fontPath, int pixelSize, int wrap, int column, int blur) const {
    // rasterized_ is needed because a default key could equal the inputs of a text that was never
    // processed. The numbers are compared before the strings, as they are cheaper.
    return rasterized_ && key_.pixelSize == pixelSize && key_.wrap == wrap && key_.column == column &&
           key_.blur == blur && key_.style == fontStyle && key_.text == text && key_.font == fontPath;
}

void Text::Rasterize(const std::string& fontPath, int pixelSize, int wrap, int column, int blur) {
    // The key is stored before anything can fail, so an empty text, a font that did not load or a
    // failed render is not tried again until an input changes.
    key_ = {text, fontPath, pixelSize, fontStyle, wrap, column, blur};
    rasterized_ = true;
    texture_.reset();
    shadowTexture_.reset();
    shadowPad_ = 0;
    if (text.empty()) return;
    TTF_Font* f = Engine::Current().GetService<FontLibrary>().Get(fontPath, pixelSize);
    if (!f) return;
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    int style = TTF_STYLE_NORMAL;
    // The default fonts have a bold file; another font is emboldened by the renderer.
    if (bold && !font.empty()) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    // The font comes from the library and may still carry the style of another text, so style and
    // alignment are set before each render.
    if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
    TTF_SetFontWrappedAlign(f, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                             : TTF_WRAPPED_ALIGN_RIGHT);
    // White glyphs let the draw colour tint them. A wrap width of 0 breaks only at newlines.
    SurfacePtr glyphs(
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap)));
    ++rasterizations_;
    ++g_totalRasterizations;
    if (!glyphs) {
        Log::Error("Cannot render the text \"" + text + "\": " + TTF_GetError());
        return;
    }
    texture_ = Texture::FromSurface(glyphs.get());
    // -1 means no shadow, while 0 still makes one, with hard edges. If the shadow cannot be made,
    // the text is kept without it.
    if (blur >= 0) {
        if (SurfacePtr soft = SoftShadow(glyphs.get(), blur)) {
            shadowTexture_ = Texture::FromSurface(soft.get());
            shadowPad_ = blur;
        }
    }
}

bool Text::HashContent(StateHash& h) const {
    h.Add(text);
    h.Add(font);
    h.Add(fontSize);
    h.Add(fontStyle);
    h.Add(alignment);
    h.Add(horizontalOverflow);
    h.Add(shadow);
    if (shadow) {
        h.Add(shadowColor);
        h.Add(shadowDistance);
        h.Add(shadowSoftness);
    }
    auto& fonts = Engine::Current().GetService<FontLibrary>();
    // The defaults can change while this text's own fields stay the same, and a text with an empty
    // font would then look different.
    h.Add(fonts.defaultFont);
    h.Add(fonts.defaultBoldFont);
    return true;
}

void Text::Draw(CanvasPainter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const float scale = painter.pixelScale();
    // A font size of 40 at a pixel scale of 1.5 is rasterised at 60 pixels.
    const int pixelSize = std::max(1, Mathf::RoundToInt(float(fontSize) * scale));
    const int wrap =
        horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1, Mathf::RoundToInt(r.width * scale)) : 0;
    // Alignments count in rows of three from the top left: 5 gives column 2 and row 1, right and
    // middle.
    const int column = int(alignment) % 3, row = int(alignment) / 3;
    const int blur = shadow ? std::max(0, Mathf::RoundToInt(shadowSoftness * scale)) : -1;
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    auto& fonts = Engine::Current().GetService<FontLibrary>();
    const std::string& path = !font.empty() ? font : bold ? fonts.defaultBoldFont : fonts.defaultFont;
    if (!Matches(path, pixelSize, wrap, column, blur)) Rasterize(path, pixelSize, wrap, column, blur);
    if (!texture_ || !texture_->sdl()) {
        renderedSize_ = {};
        return;
    }

    // Back to canvas units: a texture 300 pixels wide at scale 1.5 is 200 units wide.
    const float w = float(texture_->width()) / scale, h = float(texture_->height()) / scale;
    renderedSize_ = {w, h};
    const float x = column == 0 ? r.x : column == 1 ? r.center().x - w / 2 : r.xMax() - w;
    // y points up, so the top row hangs from yMax and text taller than the rectangle runs out
    // below it.
    const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h / 2 : r.y;
    const Color c = drawColor();
    if (shadowTexture_ && shadowTexture_->sdl() && !painter.inEffect()) {
        const float pad = float(shadowPad_) / scale;
        Color sc = shadowColor;
        // The shadow fades with the text: 0.5 under a text at 0.5 is drawn at 0.25.
        sc.a *= c.a;
        int first = painter.vertexCount();
        // The quad grows by the blur margin on every side, so the shadow's glyphs keep the size of
        // the text's and only the distance shifts them.
        painter.AddQuad({x - pad + shadowDistance.x, y - pad + shadowDistance.y, w + 2 * pad, h + 2 * pad},
                        {0, 0, 1, 1}, sc);
        painter.SnapToPixel(first);
        // Flushed before the text quad is added, since that uses another texture and has to lie on
        // top.
        painter.Flush(shadowTexture_.get());
    }
    int first = painter.vertexCount();
    painter.AddQuad({x, y, w, h}, {0, 0, 1, 1}, c);
    painter.SnapToPixel(first);
    painter.Flush(texture_.get());
}

}  // namespace engine
