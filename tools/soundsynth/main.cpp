// Writes the game's sound effects as WAV files: soundsynth --out resources/Sounds
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "tools/soundsynth/SoundSynth.h"
#include "tools/soundsynth/WavFile.h"

int main(int argc, char** argv) {
    CLI::App app{"Synthesizes the game's sound effects."};
    std::string out = "resources/Sounds";
    std::uint32_t seed = 1;
    app.add_option("--out", out, "Folder to write the WAV files into")->capture_default_str();
    app.add_option("--seed", seed, "Seed of the noise in the sounds")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (const std::string& name : soundsynth::SoundSynth::Names()) {
        const auto samples = soundsynth::SoundSynth::Render(name, seed);
        const std::string path = (std::filesystem::path(out) / (name + ".wav")).string();
        if (!soundsynth::WavFile::Write(path, samples, soundsynth::SoundSynth::SampleRate)) {
            std::fprintf(stderr, "Cannot write %s\n", path.c_str());
            return 1;
        }
        // Level and length, to keep a new sound in line with the others without listening.
        std::printf("%s: %.2f s, peak %.2f\n", path.c_str(),
                    double(samples.size()) / soundsynth::SoundSynth::SampleRate,
                    double(soundsynth::SoundSynth::Peak(samples)));
    }
    return 0;
}
