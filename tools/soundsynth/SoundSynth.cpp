#include "tools/soundsynth/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace soundsynth {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = SoundSynth::SampleRate;

// xorshift32: the same numbers on every machine, unlike the standard distributions.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in -1..1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483647.5 - 1.0;
    }
    double Between(double lo, double hi) { return lo + (Next() + 1.0) / 2.0 * (hi - lo); }

private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Soft };  // Soft: the first odd harmonics of a square, no aliasing

double Oscillator(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle:
            return (2.0 / Pi) * std::asin(std::sin(phase));
        case Wave::Soft:
            break;
    }
    return (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5) * 0.8;
}

struct Tone {
    double start = 0, length = 0.1;  // seconds
    double from = 440, to = 440;     // Hz, an exponential glide between them
    double gain = 1;
    Wave wave = Wave::Sine;
    double attack = 0.004, decay = 1e9;        // seconds; decay is the time to fall to 1/e
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, fraction of the frequency
};

class Mix {
public:
    explicit Mix(double seconds) : samples_(std::size_t(seconds * Rate), 0.0) {}

    void Add(const Tone& t) {
        const std::size_t first = std::size_t(t.start * Rate);
        const std::size_t count = std::size_t(t.length * Rate);
        const double release = std::min(0.012, t.length / 4);
        double phase = 0;
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double time = double(i) / Rate;
            double f = t.from * std::pow(t.to / t.from, time / t.length);
            if (t.vibratoDepth > 0) f *= 1 + t.vibratoDepth * std::sin(2 * Pi * t.vibratoRate * time);
            phase += 2 * Pi * f / Rate;
            double env = std::min(1.0, time / t.attack) * std::exp(-time / t.decay);
            // Every tone ends at zero: no clicks where it stops.
            env *= std::min(1.0, (t.length - time) / release);
            samples_[first + i] += t.gain * env * Oscillator(t.wave, phase);
        }
    }

    // A struck note: the fundamental with two quieter harmonics that die away sooner.
    void Bell(double start, double length, double frequency, double gain, double decay) {
        Add({start, length, frequency, frequency, gain, Wave::Sine, 0.003, decay});
        Add({start, length, frequency * 2, frequency * 2, gain * 0.35, Wave::Sine, 0.003, decay * 0.5});
        Add({start, length, frequency * 3, frequency * 3, gain * 0.12, Wave::Sine, 0.003, decay * 0.3});
    }

    // White noise through a one-pole low-pass whose cutoff glides from `fromHz` to `toHz`.
    void Rumble(Noise& noise, double start, double length, double gain, double decay, double fromHz,
                double toHz) {
        const std::size_t first = std::size_t(start * Rate);
        const std::size_t count = std::size_t(length * Rate);
        double low = 0;
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double time = double(i) / Rate;
            const double cutoff = fromHz * std::pow(toHz / fromHz, time / length);
            const double k = 1 - std::exp(-2 * Pi * cutoff / Rate);
            low += k * (noise.Next() - low);
            double env = std::min(1.0, time / 0.002) * std::exp(-time / decay);
            env *= std::min(1.0, (length - time) / 0.02);
            samples_[first + i] += gain * env * low;
        }
    }

    // Scaled so the loudest sample sits at `peak`.
    std::vector<float> Finish(double peak = 0.8) const {
        double top = 0;
        for (double s : samples_) top = std::max(top, std::fabs(s));
        const double scale = top > 0 ? peak / top : 0;
        std::vector<float> out(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i) out[i] = float(samples_[i] * scale);
        return out;
    }

private:
    std::vector<double> samples_;
};

// Equal temperament from A4.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}
constexpr int C5 = 3, E5 = 7, G5 = 10, C6 = 15, D6 = 17, E6 = 19, G6 = 22, A6 = 24, C7 = 27, D7 = 29, E7 = 31;
constexpr int E4 = -5, F4 = -4, FSharp4 = -3, G4 = -2, B5 = 14;

// A soft tap: a short downward chirp over a tiny click of noise.
std::vector<float> Button(Noise& noise) {
    Mix m(0.09);
    m.Add({0, 0.085, 640, 380, 1.0, Wave::Sine, 0.002, 0.026});
    m.Add({0, 0.05, 1280, 760, 0.22, Wave::Sine, 0.002, 0.012});
    m.Rumble(noise, 0, 0.012, 0.25, 0.003, 6000, 3000);
    return m.Finish(0.7);
}

// Two bright notes, the second ringing on.
std::vector<float> CoinReward(Noise&) {
    Mix m(0.6);
    m.Bell(0, 0.09, Note(B5), 0.8, 0.06);
    m.Bell(0.075, 0.52, Note(E6), 1.0, 0.17);
    return m.Finish();
}

// A rising major arpeggio ending on a held chord with a little vibrato.
std::vector<float> LevelWin(Noise&) {
    Mix m(1.25);
    const int run[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) {
        m.Add({0.12 * i, 0.2, Note(run[i]), Note(run[i]), 0.7, Wave::Triangle, 0.005, 0.12});
        m.Bell(0.12 * i, 0.2, Note(run[i] + 12), 0.12, 0.08);
    }
    const int chord[] = {C6, G5, E5};
    for (int i = 0; i < 3; ++i)
        m.Add({0.36, 0.86, Note(chord[i]), Note(chord[i]), i == 0 ? 0.8 : 0.35, Wave::Triangle, 0.008, 0.38,
               5.5, 0.004});
    m.Bell(0.36, 0.6, Note(C7), 0.15, 0.2);
    return m.Finish();
}

// Four falling notes, the last one wobbling out: "wah wah wah waaah".
std::vector<float> LevelFailed(Noise&) {
    Mix m(1.35);
    const int fall[] = {G4, FSharp4, F4};
    for (int i = 0; i < 3; ++i)
        m.Add({0.24 * i, 0.22, Note(fall[i]), Note(fall[i]) * 0.985, 0.7, Wave::Soft, 0.02, 0.5});
    m.Add({0.72, 0.62, Note(E4), Note(E4) * 0.96, 0.8, Wave::Soft, 0.02, 0.45, 6.0, 0.018});
    return m.Finish(0.55);
}

// A quick run up the pentatonic scale, then sparkles at random heights.
std::vector<float> TreasureFound(Noise& noise) {
    Mix m(1.15);
    const int run[] = {C6, D6, E6, G6, A6, C7, D7, E7};
    for (int i = 0; i < 8; ++i) m.Bell(0.055 * i, 0.4, Note(run[i]), 0.55, 0.14);
    for (int i = 0; i < 22; ++i) {
        const double start = noise.Between(0.3, 0.95);
        const double f = noise.Between(2200, 4200);
        m.Add({start, 0.12, f, f * 1.02, noise.Between(0.08, 0.18), Wave::Sine, 0.002, 0.035});
    }
    return m.Finish();
}

// A deep thump under a burst of noise that darkens as it fades, with a few crackles.
std::vector<float> Explosion(Noise& noise) {
    Mix m(1.0);
    m.Add({0, 0.6, 95, 32, 0.9, Wave::Sine, 0.003, 0.18});
    m.Rumble(noise, 0, 0.98, 1.0, 0.26, 3200, 180);
    for (int i = 0; i < 9; ++i) {
        const double start = noise.Between(0.03, 0.45);
        m.Rumble(noise, start, 0.03, noise.Between(0.2, 0.45), 0.008, 5000, 2500);
    }
    return m.Finish(0.85);
}

// A light pluck as a ball lifts off: a quick upward chirp with a breath of noise at its start.
std::vector<float> BallPick(Noise& noise) {
    Mix m(0.08);
    m.Add({0, 0.075, 520, 900, 1.0, Wave::Sine, 0.002, 0.022});
    m.Add({0, 0.04, 1040, 1800, 0.18, Wave::Sine, 0.002, 0.01});
    m.Rumble(noise, 0, 0.01, 0.12, 0.002, 5000, 3000);
    return m.Finish(0.5);
}

// A soft glassy clack as a ball lands: short inharmonic partials, as glass rings, over a muted knock.
std::vector<float> BallDrop(Noise& noise) {
    Mix m(0.16);
    const double glass = noise.Between(1750, 1850);
    const double partials[] = {1.0, 1.59, 2.46};
    const double gains[] = {0.55, 0.25, 0.1};
    for (int i = 0; i < 3; ++i) {
        const double f = glass * partials[i];
        m.Add({0, 0.15, f, f, gains[i], Wave::Sine, 0.001, 0.035 / (1 + i)});
    }
    m.Add({0, 0.06, 260, 170, 0.7, Wave::Sine, 0.002, 0.014});
    m.Rumble(noise, 0, 0.008, 0.2, 0.0015, 4000, 2000);
    return m.Finish(0.55);
}

// A soft, low "uh-uh": two short muffled hums, the second one lower.
std::vector<float> Denied(Noise&) {
    Mix m(0.26);
    m.Add({0, 0.1, 165, 155, 0.6, Wave::Soft, 0.01, 0.06});
    m.Add({0, 0.1, 82, 78, 0.5, Wave::Sine, 0.006, 0.05});
    m.Add({0.12, 0.13, 140, 122, 0.6, Wave::Soft, 0.01, 0.07});
    m.Add({0.12, 0.13, 70, 61, 0.5, Wave::Sine, 0.006, 0.06});
    return m.Finish(0.45);
}

// A soft settling as a missed ball flies home: a short falling hum with a breath of air, quieter than
// the refusal.
std::vector<float> BallReturn(Noise& noise) {
    Mix m(0.2);
    m.Add({0, 0.18, 620, 330, 0.8, Wave::Sine, 0.012, 0.07});
    m.Add({0, 0.12, 1240, 660, 0.12, Wave::Sine, 0.012, 0.04});
    m.Rumble(noise, 0, 0.16, 0.18, 0.05, 1800, 500);
    return m.Finish(0.35);
}

// One step of the shop's draw as the frame moves on: a tiny wooden tick.
std::vector<float> ShopTick(Noise& noise) {
    Mix m(0.06);
    m.Add({0, 0.05, 1500, 1200, 0.6, Wave::Sine, 0.001, 0.01});
    m.Rumble(noise, 0, 0.01, 0.3, 0.002, 5000, 2500);
    return m.Finish(0.4);
}

// A new, empty tube rising onto the board: a glassy upward glide that rings out.
std::vector<float> ExtraTube(Noise& noise) {
    Mix m(0.4);
    m.Add({0, 0.22, Note(C5), Note(C6), 0.6, Wave::Sine, 0.01, 0.12});
    m.Bell(0.18, 0.22, Note(G6), 0.45, 0.08);
    m.Rumble(noise, 0, 0.2, 0.1, 0.06, 2500, 6000);
    return m.Finish(0.5);
}

using Recipe = std::function<std::vector<float>(Noise&)>;

const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"button", Button},          {"level_win", LevelWin},           {"level_failed", LevelFailed},
        {"coin_reward", CoinReward}, {"treasure_found", TreasureFound}, {"explosion", Explosion},
        {"ball_pick", BallPick},     {"ball_drop", BallDrop},           {"denied", Denied},
        {"ball_return", BallReturn}, {"shop_tick", ShopTick},           {"extra_tube", ExtraTube},
    };
    return recipes;
}

// FNV-1a: each sound draws its own numbers from the one seed.
std::uint32_t Mixed(std::uint32_t seed, const std::string& name) {
    std::uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

const std::vector<std::string>& SoundSynth::Names() {
    static const std::vector<std::string> names = {
        "button",    "level_win", "level_failed", "coin_reward", "treasure_found", "explosion",
        "ball_pick", "ball_drop", "denied",       "ball_return", "shop_tick",      "extra_tube"};
    return names;
}

std::vector<float> SoundSynth::Render(const std::string& name, std::uint32_t seed) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) return {};
    Noise noise(Mixed(seed, name));
    return it->second(noise);
}

float SoundSynth::Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace soundsynth
