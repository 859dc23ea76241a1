#pragma once
// The engine's random generator: one seedable stream shared by the game.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Integers: lower end included, upper end excluded (min when max <= min).
    static int Range(int minInclusive, int maxExclusive);
    // Floats: both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    static float value();
    static std::mt19937_64& Generator();
};

}  // namespace engine
