#include "engine/render/TurnedSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BALLSORT_TURN_AVX2 1
#endif

namespace engine {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The turn's centre, as SDL takes it for a copy with none given: the middle of the destination.
struct Centre {
    float x, y;
};

Centre CentreOf(int w, int h) {
    return {float(w) / 2.0f, float(h) / 2.0f};
}

// Narrows [first, last] to about the x where 0 <= a + b * x < span (1 / b given), leaving a pixel or two
// either side for the exact test per pixel.
inline void Around(double a, double b, double inverse, double span, double& first, double& last) {
    if (b == 0) {
        if (a < 0 || a >= span) last = first - 1;
        return;
    }
    double t0 = -a * inverse, t1 = (span - a) * inverse;
    if (t0 > t1) std::swap(t0, t1);
    first = std::max(first, t0 - 2);
    last = std::min(last, t1 + 2);
}

}  // namespace

bool TurnedSprite::Turnable(double angle) {
    const int quarter = int(angle / 90);
    return std::isfinite(angle) && double(quarter) != angle / 90;
}

TurnedSprite::Box TurnedSprite::Layout(int w, int h, double angle) {
    const double rad = angle * (Pi / 180.0), sn = std::sin(rad), cs = std::cos(rad);
    const Centre c = CentreOf(w, h);
    double xs[4], ys[4];
    const double corners[4][2] = {{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}};
    for (int i = 0; i < 4; ++i) {
        const double sx = corners[i][0] - c.x, sy = corners[i][1] - c.y;
        xs[i] = cs * sx - sn * sy + c.x;
        ys[i] = sn * sx + cs * sy + c.y;
    }
    const int minX = int(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int maxX = int(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int minY = int(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int maxY = int(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {

// Each box pixel's centre is walked back into the sprite in 16.16 fixed point, rows from their left
// end, as SDL walks it (its sine is negated: its turns run clockwise). `row(y, first, last, u, v)` gets
// each row's run that may be covered (a pixel or two wider than it is) and the walk at its first pixel;
// the steps along a row are `du`, `dv`.
struct Walk {
    int du = 0, dv = 0;

    template <class Row>
    void Rows(int w, int h, double angle, const TurnedSprite::Box& box, int firstRow, int endRow, Row row) {
        const double rad = angle * (Pi / 180.0);
        dv = int(-std::sin(rad) * 65536.0);
        du = int(std::cos(rad) * 65536.0);
        const Centre c = CentreOf(w, h);
        const int cx = int(double(c.x) * 65536.0), cy = int(double(c.y) * 65536.0);
        const int half = 1 << 15;
        const double spanX = double(std::int64_t(w) << 16), spanY = double(std::int64_t(h) << 16);
        const double inverseCos = du ? 1.0 / du : 0, inverseSin = dv ? 1.0 / dv : 0;
        for (int y = firstRow; y < endRow; ++y) {
            const double srcX = box.x + 0.5 - double(c.x);
            const double srcY = box.y + y + 0.5 - double(c.y);
            const int sdx = int((du * srcX - dv * srcY) + cx - half);
            const int sdy = int((dv * srcX + du * srcY) + cy - half);
            double from = 0, to = box.w - 1;
            Around(sdx, du, inverseCos, spanX, from, to);
            Around(sdy, dv, inverseSin, spanY, from, to);
            if (from > to) {
                row(y, 0, -1, 0, 0);
                continue;
            }
            const int first = int(from), last = int(to);
            row(y, first, last, sdx + first * du, sdy + first * dv);
        }
    }
};

// SDL's blend of a pixel with alpha over a 32-bit pixel of the same channel order (its MMX blitter):
// each channel's two shares are rounded down on their own; the alpha channel takes all of the source's.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t rest = 255 - a;
    std::uint32_t out = (((s >> 24) * 255) >> 8) + (((d >> 24) * rest) >> 8);
    out <<= 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((((s >> shift) & 0xFFu) * a) >> 8) + ((((d >> shift) & 0xFFu) * rest) >> 8)) << shift;
    return out;
}

#if BALLSORT_TURN_AVX2
// Eight pixels of a row at a time, where the processor has AVX2 (asked once): the texels gathered, the
// blend of Over in 16-bit lanes. Blends [x, last] from the walk (u, v); returns last + 1, with the walk
// moved on to there.
// Over on four pixels widened to 16-bit channels.
__attribute__((target("avx2"), always_inline)) inline __m256i BlendHalf(__m256i s16, __m256i d16,
                                                                        __m256i alphaLane, __m256i flip) {
    const __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m256i sourceShare =
        _mm256_srli_epi16(_mm256_mullo_epi16(s16, _mm256_or_si256(a16, alphaLane)), 8);
    const __m256i frameShare = _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_xor_si256(a16, flip)), 8);
    return _mm256_add_epi16(sourceShare, frameShare);
}

__attribute__((target("avx2"))) int BlendEights(const std::uint32_t* texels, int w, int h, std::size_t stride,
                                                std::uint32_t* row, int x, int last, int& u, int& v, int du,
                                                int dv) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i vu = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
    const __m256i stepU = _mm256_set1_epi32(du * 8), stepV = _mm256_set1_epi32(dv * 8);
    const __m256i width = _mm256_set1_epi32(w), height = _mm256_set1_epi32(h), none = _mm256_set1_epi32(-1);
    const __m256i pitch = _mm256_set1_epi32(int(stride)), zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    // Per 16-bit channel: the source's alpha channel is taken whole; every channel of the frame gives
    // up the source's share.
    const __m256i alphaLane = _mm256_set1_epi64x(0x00FF000000000000LL), flip = _mm256_set1_epi16(0x00FF);
    const int start = x;
    for (; x <= last; x += 8) {
        const __m256i tx = _mm256_srai_epi32(vu, 16), ty = _mm256_srai_epi32(vv, 16);
        vu = _mm256_add_epi32(vu, stepU);
        vv = _mm256_add_epi32(vv, stepV);
        // The last eight may run past the row's end: those lanes are left alone.
        const __m256i inRow = _mm256_cmpgt_epi32(_mm256_set1_epi32(last - x + 1), lane);
        const bool whole = x + 7 <= last;
        const __m256i in = _mm256_and_si256(
            inRow,
            _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(tx, none), _mm256_cmpgt_epi32(width, tx)),
                             _mm256_and_si256(_mm256_cmpgt_epi32(ty, none), _mm256_cmpgt_epi32(height, ty))));
        if (_mm256_testz_si256(in, in)) continue;
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(ty, pitch), tx);
        // Texels outside the sprite come as 0: clear, so the frame stays.
        const __m256i src =
            _mm256_mask_i32gather_epi32(zero, reinterpret_cast<const int*>(texels), at, in, 4);
        const __m256i alpha = _mm256_srli_epi32(src, 24);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, full), clear = _mm256_cmpeq_epi32(alpha, zero);
        const int opaqueBits = _mm256_movemask_ps(_mm256_castsi256_ps(opaque));
        const int clearBits = _mm256_movemask_ps(_mm256_castsi256_ps(clear));
        if (clearBits == 0xFF) continue;
        auto* at8 = reinterpret_cast<__m256i*>(row + x);
        auto* at8i = reinterpret_cast<int*>(row + x);
        if (opaqueBits == 0xFF && whole) {
            _mm256_storeu_si256(at8, src);
            continue;
        }
        const __m256i dst = whole ? _mm256_loadu_si256(at8) : _mm256_maskload_epi32(at8i, inRow);
        const __m256i low =
            BlendHalf(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero), alphaLane, flip);
        const __m256i high =
            BlendHalf(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero), alphaLane, flip);
        __m256i out = _mm256_packus_epi16(low, high);
        out = _mm256_blendv_epi8(out, src, opaque);
        out = _mm256_blendv_epi8(out, dst, clear);
        if (whole)
            _mm256_storeu_si256(at8, out);
        else
            _mm256_maskstore_epi32(at8i, inRow, out);
    }
    x = std::max(x, last + 1);
    u += (x - start) * du;
    v += (x - start) * dv;
    return x;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

void TurnedSprite::Turn(const std::uint32_t* texels, int w, int h, int pitch, double angle, const Box& box,
                        std::uint32_t* out, int outPitch) {
    Walk walk;
    walk.Rows(w, h, angle, box, 0, box.h, [&](int y, int first, int last, int u, int v) {
        std::uint32_t* row = out + std::size_t(y) * std::size_t(outPitch);
        if (first > last) {
            std::memset(row, 0, std::size_t(box.w) * 4);
            return;
        }
        std::memset(row, 0, std::size_t(first) * 4);
        // Locals: the stores through `row` could otherwise alias what the loop reads.
        const int du = walk.du, dv = walk.dv;
        const unsigned uw = unsigned(w), uh = unsigned(h);
        const std::size_t stride = std::size_t(pitch);
        const std::uint32_t* from = texels;
        for (int x = first; x <= last; ++x) {
            const unsigned tx = unsigned(u >> 16), ty = unsigned(v >> 16);
            row[x] = tx < uw && ty < uh ? from[ty * stride + tx] : 0;
            u += du;
            v += dv;
        }
        std::memset(row + last + 1, 0, std::size_t(box.w - 1 - last) * 4);
    });
}

void TurnedSprite::Blend(const std::uint32_t* texels, int w, int h, int pitch, double angle, const Box& box,
                         std::uint32_t* frame, int framePitch, int x0, int y0, const Box& clip) {
    // The box's rows and columns inside the clip.
    const int firstRow = std::max(0, clip.y - y0), endRow = std::min(box.h, clip.y + clip.h - y0);
    const int firstColumn = clip.x - x0, endColumn = clip.x + clip.w - x0;
    Walk walk;
    walk.Rows(w, h, angle, box, firstRow, endRow, [&](int y, int first, int last, int u, int v) {
        if (first < firstColumn) {
            u += (firstColumn - first) * walk.du;
            v += (firstColumn - first) * walk.dv;
            first = firstColumn;
        }
        last = std::min(last, endColumn - 1);
        std::uint32_t* row = frame + std::size_t(y0 + y) * std::size_t(framePitch) + std::ptrdiff_t(x0);
        const int du = walk.du, dv = walk.dv;
        const unsigned uw = unsigned(w), uh = unsigned(h);
        const std::size_t stride = std::size_t(pitch);
        const std::uint32_t* from = texels;
        int x = first;
#if BALLSORT_TURN_AVX2
        if (HasAvx2()) x = BlendEights(texels, w, h, stride, row, x, last, u, v, du, dv);
#endif
        for (; x <= last; ++x) {
            const unsigned tx = unsigned(u >> 16), ty = unsigned(v >> 16);
            if (tx < uw && ty < uh) {
                const std::uint32_t texel = from[ty * stride + tx];
                const std::uint32_t a = texel >> 24;
                if (a == 255)
                    row[x] = texel;
                else if (a != 0)
                    row[x] = Over(texel, row[x]);
            }
            u += du;
            v += dv;
        }
    });
}

}  // namespace engine
