// The shipped sound effects are exactly what the synthesizer makes from its default seed, and the
// effects played during play stay short and no louder than the button tap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDataFolder.h"
#include "tools/soundsynth/SoundSynth.h"
#include "tools/soundsynth/WavFile.h"

namespace {

namespace fs = std::filesystem;
using soundsynth::SoundSynth;

constexpr std::uint32_t ShippedSeed = 1;

fs::path Resources() {
    const char* resources = std::getenv("BALLSORT_RESOURCES");
    return fs::path(resources ? resources : BALLSORT_SOURCE_DIR "/resources");
}

std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Seconds(const std::vector<float>& samples) {
    return double(samples.size()) / SoundSynth::SampleRate;
}

TEST(ShippedSounds, EveryFileIsWhatTheSynthesizerMakesAndNothingElseShips) {
    const testsupport::TempDataFolder out("soundsynth");
    for (const std::string& name : SoundSynth::Names()) {
        SCOPED_TRACE(name);
        const fs::path made = out / (name + ".wav");
        ASSERT_TRUE(soundsynth::WavFile::Write(made.string(), SoundSynth::Render(name, ShippedSeed),
                                               SoundSynth::SampleRate));
        const std::vector<char> shipped = Bytes(Resources() / "Sounds" / (name + ".wav"));
        ASSERT_FALSE(shipped.empty());
        EXPECT_TRUE(shipped == Bytes(made)) << "regenerate resources/Sounds with tools/soundsynth";
    }
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(Resources() / "Sounds"))
        files += entry.path().extension() == ".wav";
    EXPECT_EQ(files, SoundSynth::Names().size());
}

struct PlaySound {
    const char* name;
    double maxSeconds;
};

class PlaySounds : public ::testing::TestWithParam<PlaySound> {};

TEST_P(PlaySounds, AreShortAndNoLouderThanTheButton) {
    const PlaySound& c = GetParam();
    const std::vector<float> samples = SoundSynth::Render(c.name, ShippedSeed);
    ASSERT_FALSE(samples.empty());
    EXPECT_GT(Seconds(samples), 0.05);
    EXPECT_LE(Seconds(samples), c.maxSeconds);
    EXPECT_GT(SoundSynth::Peak(samples), 0.3f);  // still heard
    EXPECT_LE(SoundSynth::Peak(samples), SoundSynth::Peak(SoundSynth::Render("button", ShippedSeed)));
    // Starts and stops at rest: no click at either end.
    EXPECT_LT(std::abs(samples.front()), 0.01f);
    EXPECT_LT(std::abs(samples.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Names, PlaySounds,
                         ::testing::Values(PlaySound{"button", 0.1}, PlaySound{"ball_pick", 0.12},
                                           PlaySound{"ball_drop", 0.2}, PlaySound{"denied", 0.3},
                                           PlaySound{"ball_return", 0.25}, PlaySound{"shop_tick", 0.1},
                                           PlaySound{"extra_tube", 0.45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundSynth, TheSameSeedGivesTheSameSamplesAndNamesWithoutARecipeGiveNone) {
    for (const std::string& name : SoundSynth::Names()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SoundSynth::Render(name, 7), SoundSynth::Render(name, 7));
    }
    // The noisy ones draw from the seed.
    EXPECT_NE(SoundSynth::Render("ball_drop", 7), SoundSynth::Render("ball_drop", 8));
    EXPECT_TRUE(SoundSynth::Render("fanfare", ShippedSeed).empty());
}

}  // namespace
