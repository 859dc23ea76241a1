#include "engine/render/TurnedSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
void Around(double a, double b, double inverse, double span, double& first, double& last) {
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

void TurnedSprite::Turn(const std::uint32_t* texels, int w, int h, int pitch, double angle, const Box& box,
                        std::uint32_t* out, int outPitch) {
    // Each box pixel's centre is walked back into the sprite in 16.16 fixed point, rows from their
    // left end, as SDL walks it (its sine is negated: its turns run clockwise).
    const double rad = angle * (Pi / 180.0);
    const int isin = int(-std::sin(rad) * 65536.0), icos = int(std::cos(rad) * 65536.0);
    const Centre c = CentreOf(w, h);
    const int cx = int(double(c.x) * 65536.0), cy = int(double(c.y) * 65536.0);
    const int half = 1 << 15;
    const std::int64_t spanX = std::int64_t(w) << 16, spanY = std::int64_t(h) << 16;
    const double inverseCos = icos ? 1.0 / icos : 0, inverseSin = isin ? 1.0 / isin : 0;
    for (int y = 0; y < box.h; ++y) {
        std::uint32_t* row = out + std::size_t(y) * std::size_t(outPitch);
        const double srcX = box.x + 0.5 - double(c.x);
        const double srcY = box.y + y + 0.5 - double(c.y);
        const int sdx = int((icos * srcX - isin * srcY) + cx - half);
        const int sdy = int((isin * srcX + icos * srcY) + cy - half);
        // The covered run of this row: where both walked coordinates fall inside the sprite.
        double from = 0, to = box.w - 1;
        Around(sdx, icos, inverseCos, double(spanX), from, to);
        Around(sdy, isin, inverseSin, double(spanY), from, to);
        if (from > to) {
            std::memset(row, 0, std::size_t(box.w) * 4);
            continue;
        }
        const int first = int(from), last = int(to);
        std::memset(row, 0, std::size_t(first) * 4);
        int u = sdx + first * icos, v = sdy + first * isin;
        for (int x = first; x <= last; ++x) {
            const unsigned tx = unsigned(u >> 16), ty = unsigned(v >> 16);
            row[x] = tx < unsigned(w) && ty < unsigned(h) ? texels[std::size_t(ty) * std::size_t(pitch) + tx] : 0;
            u += icos;
            v += isin;
        }
        std::memset(row + last + 1, 0, std::size_t(box.w - 1 - last) * 4);
    }
}

}  // namespace engine
