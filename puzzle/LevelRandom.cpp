#include "puzzle/LevelRandom.h"

#include <limits>
#include <utility>

namespace Zest {

std::uint64_t LevelRandom::Below(std::uint64_t bound) {
    // The largest multiple of bound that fits; draws at or above it would skew the result.
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = max - (max % bound + 1) % bound;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw > limit);
    return draw % bound;
}

void LevelRandom::Shuffle(std::vector<int>& values) {
    for (std::size_t i = values.size(); i > 1; --i) std::swap(values[i - 1], values[Below(i)]);
}

}  // namespace Zest
