#pragma once
// Art painted for the size it is shown at (shop skin pictures, the shop's and the chest's panels and
// buttons), by key, for the running engine. Bounded: past its budget of pixels the least recently
// asked-for drawings are let go; one asked for again is painted again. A drawing still on screen lives
// on in its image until the image lets go of it.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {
class Texture;
}

namespace app::art {

class ShownArtCache : public engine::Service {
public:
    using Maker = std::function<std::shared_ptr<engine::Texture>()>;

    // 16 MB at most: the game's display with the shop and its unlock offer open over it takes 0.42
    // million pixels on a 540-wide window, 1.7 million on a 1080-wide one, 3.0 million on a 1440-wide one.
    static constexpr long long DefaultBudget = 4'000'000;

    // The drawing kept under this key, painted by `make` when absent (or left empty by a renderer
    // gone); a failed painting (none) is not kept.
    std::shared_ptr<engine::Texture> Get(const std::string& key, const Maker& make);

    long long budget() const { return budget_; }
    // Lets go of the oldest drawings until the rest fit.
    void SetBudget(long long pixels);
    long long pixels() const { return pixels_; }
    std::size_t size() const { return entries_.size(); }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    // How many drawings were painted, for tests and measurements.
    long long paints() const { return paints_; }
    void Clear();

    // Through the running engine's cache, or straight from `make` when no engine runs.
    static std::shared_ptr<engine::Texture> Fetch(const std::string& key, const Maker& make);

private:
    struct Entry {
        std::string key;
        std::shared_ptr<engine::Texture> texture;
        long long pixels = 0;
    };
    void Trim();

    // Most recently used first.
    std::list<Entry> entries_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    long long budget_ = DefaultBudget;
    long long pixels_ = 0;
    long long paints_ = 0;
};

}  // namespace app::art
