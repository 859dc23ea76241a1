#include "puzzle/StateTable.h"

#include <cstring>

namespace Zest {

void StateTable::Reset(std::size_t stateBytes) {
    stateBytes_ = stateBytes;
    states_.clear();
    hashes_.clear();
    // Start small again: the vector keeps its memory, and clearing a large index would cost a
    // short search more than the search itself.
    slots_.assign(1024, 0);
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
    std::uint64_t tail = 0;
    std::memcpy(&tail, state + i, bytes - i);
    h = (h ^ tail) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

std::pair<std::uint32_t, bool> StateTable::Insert(const std::uint8_t* state) {
    const std::uint32_t hash = Hash(state, stateBytes_);
    std::uint32_t slot = hash & mask_;
    while (const std::uint32_t entry = slots_[slot]) {
        const std::uint32_t index = entry - 1;
        if (hashes_[index] == hash && std::memcmp(State(index), state, stateBytes_) == 0)
            return {index, false};
        slot = (slot + 1) & mask_;
    }
    const auto index = static_cast<std::uint32_t>(hashes_.size());
    states_.insert(states_.end(), state, state + stateBytes_);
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
