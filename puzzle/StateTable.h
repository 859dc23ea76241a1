#pragma once
// The solver's visited set: fixed-size packed states kept back to back in one buffer and found
// again through an open-addressing index, so a search of a million states makes a handful of
// allocations instead of a million.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Zest {

class StateTable {
public:
    // Forgets every state (keeping the memory) and sets the size of the states to come.
    void Reset(std::size_t stateBytes);

    // The index of the state, and whether it was added by this call.
    std::pair<std::uint32_t, bool> Insert(const std::uint8_t* state);

    const std::uint8_t* State(std::uint32_t index) const { return states_.data() + index * stateBytes_; }
    std::size_t Size() const { return hashes_.size(); }
    std::size_t StateBytes() const { return stateBytes_; }

private:
    static std::uint32_t Hash(const std::uint8_t* state, std::size_t bytes);
    bool Same(const std::uint8_t* a, const std::uint8_t* b) const;
    void Grow();

    std::size_t stateBytes_ = 0;
    std::vector<std::uint8_t> states_;
    std::vector<std::uint32_t> hashes_;
    // Index + 1 of the state in each slot; 0 marks a free slot.
    std::vector<std::uint32_t> slots_;
    std::uint32_t mask_ = 0;
};

}  // namespace Zest
