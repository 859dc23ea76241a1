#pragma once
// The generator's random source. std::mt19937_64's output is fixed by the standard, but the
// standard distributions are not, so ranges are reduced here and the levels come out the same
// with every standard library.
#include <cstdint>
#include <random>
#include <vector>

namespace Zest {

class LevelRandom {
public:
    explicit LevelRandom(std::uint64_t seed) : engine_(seed) {}

    // Uniform in [0, bound), bound > 0; draws again rather than favour low values.
    std::uint64_t Below(std::uint64_t bound);
    // Fisher-Yates with Below.
    void Shuffle(std::vector<int>& values);

private:
    std::mt19937_64 engine_;
};

}  // namespace Zest
