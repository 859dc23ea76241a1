#include "puzzle/StateTable.h"

#include <algorithm>
#include <cstring>

namespace Zest {

void StateTable::Reset(std::size_t stateBytes) {
    stateBytes_ = stateBytes;
    hashes_.clear();
    // Start at a size that holds a hint's few thousand states without growing (32 KB, cleared in a
    // few microseconds); the vector keeps its memory, and clearing the index of a large search
    // again would cost a short search more than the search itself.
    slots_.assign(8192, 0);
    mask_ = static_cast<std::uint32_t>(slots_.size() - 1);
}

std::uint32_t StateTable::Hash(const std::uint8_t* state, std::size_t bytes) {
    // 64-bit multiply-xor over whole words, then a final avalanche.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, state + i, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    if (i < bytes) {
        std::uint64_t tail = 0;
        std::memcpy(&tail, state + i, bytes - i);
        h ^= tail;
    }
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

bool StateTable::Same(const std::uint8_t* a, const std::uint8_t* b) const {
    if (stateBytes_ % 8 != 0) return std::memcmp(a, b, stateBytes_) == 0;
    // Whole words: compared inline, without a call per candidate.
    std::uint64_t diff = 0;
    for (std::size_t i = 0; i < stateBytes_; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        diff |= x ^ y;
    }
    return diff == 0;
}

std::pair<std::uint32_t, bool> StateTable::Insert(const std::uint8_t* state) {
    const std::uint32_t hash = Hash(state, stateBytes_);
    std::uint32_t slot = hash & mask_;
    while (const std::uint32_t entry = slots_[slot]) {
        const std::uint32_t index = entry - 1;
        if (hashes_[index] == hash && Same(State(index), state)) return {index, false};
        slot = (slot + 1) & mask_;
    }
    const auto index = static_cast<std::uint32_t>(hashes_.size());
    const std::size_t at = std::size_t(index) * stateBytes_;
    // The buffer only grows (doubling), and keeps its size across searches: no resize per state.
    if (at + stateBytes_ > states_.size())
        states_.resize(std::max({at + stateBytes_, states_.size() * 2, std::size_t(4096)}));
    std::memcpy(states_.data() + at, state, stateBytes_);
    hashes_.push_back(hash);
    slots_[slot] = index + 1;
    // Keep the index at most half full so probe runs stay short.
    if (hashes_.size() * 2 > slots_.size()) Grow();
    return {index, true};
}

void StateTable::Grow() {
    slots_.assign(slots_.size() * 2, 0);
    mask_ = static_cast<std::uint32_t>(slots_.size() - 1);
    for (std::uint32_t index = 0; index < hashes_.size(); ++index) {
        std::uint32_t slot = hashes_[index] & mask_;
        while (slots_[slot]) slot = (slot + 1) & mask_;
        slots_[slot] = index + 1;
    }
}

}  // namespace Zest
