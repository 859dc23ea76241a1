#pragma once
// A fingerprint of what a drawing depends on (FNV-1a over the values added), so a kept picture knows
// when it must be drawn again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

struct StateHash {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    requires std::is_trivially_copyable_v<T>
    void Add(const T& v) { Bytes(&v, sizeof v); }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
};

}  // namespace engine
