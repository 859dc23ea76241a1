/*
 * Draws all values from one lazily created generator, randomly seeded until InitState makes the
 * sequence repeatable.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the -1: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<std::int64_t> d(minInclusive, std::int64_t(maxExclusive) - 1);
    return int(d(Generator()));
}

float Random::value() {
    // 2^24 + 1 evenly spaced values, 0 and 1 among them.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    // A float holds integers up to 2^24 exactly.
    return float(d(Generator())) / float(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
