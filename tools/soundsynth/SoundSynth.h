#pragma once
// The game's sound effects, synthesized from oscillators, filtered noise and envelopes. Each sound's noise
// comes from its own seeded generator, so the same seed gives the same samples on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace soundsynth {

class SoundSynth {
public:
    static constexpr int SampleRate = 22050;

    // The names the game plays, in the order they are made.
    static const std::vector<std::string>& Names();
    // Samples in -1..1, peaking just under full scale; empty for a name that is not a sound.
    static std::vector<float> Render(const std::string& name, std::uint32_t seed);
    // The loudest sample's level, 0..1: none of the effects may be louder than the button tap.
    static float Peak(const std::vector<float>& samples);
};

}  // namespace soundsynth
