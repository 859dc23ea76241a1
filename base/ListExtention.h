#pragma once
// List operations shared by the game. RandomItem and RemoveRandom draw from the engine's seedable
// generator so a seeded run repeats; Shuffle keeps a generator of its own so shuffling a list
// does not move the game's random sequence.
#include "engine/core/Random.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zest {

class ListExtention {
public:
    // Fisher-Yates: every order equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto& generator = ShuffleGenerator();
        for (std::size_t n = list.size(); n > 1;) {
            std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(generator);
            --n;
            std::iter_swap(list.begin() + static_cast<std::ptrdiff_t>(k),
                           list.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }

    template <class T>
    static void Shuffle(std::vector<T>& list, int times) {
        for (int i = 0; i < times; ++i) Shuffle(list);
    }

    template <class T>
    static T RandomItem(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[RandomIndex(list.size())];
    }

    template <class T>
    static T RemoveRandom(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
        std::size_t index = RandomIndex(list.size());
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Both ends are inside.
    template <class T>
    static bool IsIn(const T& value, const std::type_identity_t<T>& minimum,
                     const std::type_identity_t<T>& maximum) {
        return minimum <= value && value <= maximum;
    }

private:
    static std::size_t RandomIndex(std::size_t count) {
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
    }

    static std::mt19937_64& ShuffleGenerator() {
        thread_local std::mt19937_64 generator{std::random_device{}()};
        return generator;
    }
};

}  // namespace Zest
