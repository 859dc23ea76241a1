// Colours anyone can tell apart: within every skin, any two ball colours and each colour against the
// backdrop behind the tubes differ by at least 12 in CIEDE2000.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/art/BallSkins.h"
#include "app/art/Palette.h"

namespace {

using app::art::BallSkins;
using app::art::Palette;
using engine::Color;

struct Lab {
    double L, a, b;
};

// sRGB (D65) to CIELAB.
Lab ToLab(Color c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Deg(double rad) {
    return rad * 180 / 3.14159265358979323846;
}
double Rad(double deg) {
    return deg * 3.14159265358979323846 / 180;
}

// Sharma, Wu and Dalal's formulation of CIEDE2000 (kL = kC = kH = 1).
double DeltaE2000(Lab p, Lab q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cBar = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = q.L - p.L, dC = c2p - c1p, dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh) / 2);
    const double lBar = (p.L + q.L) / 2, cBarP = (c1p + c2p) / 2;
    double hBar = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hBar = (h1 + h2) / 2;
        else
            hBar = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Rad(hBar - 30)) + 0.24 * std::cos(Rad(2 * hBar)) +
                     0.32 * std::cos(Rad(3 * hBar + 6)) - 0.20 * std::cos(Rad(4 * hBar - 63));
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double rC = 2 * std::sqrt(std::pow(cBarP, 7) / (std::pow(cBarP, 7) + std::pow(25.0, 7)));
    const double sL = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
    const double sC = 1 + 0.045 * cBarP, sH = 1 + 0.015 * cBarP * t;
    const double rT = -std::sin(Rad(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

Color Over(Color top, Color under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

constexpr double MinimumDifference = 12;

// The reference pairs of Sharma, Wu and Dalal's test data, so the measure itself is right.
TEST(BallColours, TheMeasureIsCiede2000) {
    struct Case {
        Lab p, q;
        double expected;
    } cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    };
    for (const Case& c : cases) EXPECT_NEAR(DeltaE2000(c.p, c.q), c.expected, 1e-4);
}

TEST(BallColours, EverySkinsColoursStandApartFromEachOtherAndFromTheBackdrop) {
    // Behind the balls: the background's gradient, seen plain beside the tubes and through their glass.
    std::vector<Color> backdrop = {Palette::BackgroundTop, Palette::BackgroundBottom};
    for (Color c : {Palette::BackgroundTop, Palette::BackgroundBottom})
        backdrop.push_back(Over(Palette::TubeGlassFill, c));
    for (int skin = 0; skin < BallSkins::SkinCount; ++skin) {
        SCOPED_TRACE("skin " + std::to_string(skin) + " (" + BallSkins::Style(skin) + ")");
        std::vector<Lab> balls;
        for (int id = 0; id < BallSkins::BallsPerSkin; ++id)
            balls.push_back(ToLab(BallSkins::Describe(skin, id).Look.color));
        for (std::size_t i = 0; i < balls.size(); ++i) {
            for (std::size_t j = i + 1; j < balls.size(); ++j)
                EXPECT_GE(DeltaE2000(balls[i], balls[j]), MinimumDifference) << "balls " << i << " and " << j;
            for (Color c : backdrop)
                EXPECT_GE(DeltaE2000(balls[i], ToLab(c)), MinimumDifference)
                    << "ball " << i << " on the backdrop";
        }
    }
}

}  // namespace
