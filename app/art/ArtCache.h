#pragma once
// The drawn art of the running engine, by name: each ball, tube part, button and icon is drawn once
// per size. Kept as an engine service so the textures go with the engine and its renderer.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {
class Texture;
}

namespace app::art {

class ArtCache : public engine::Service {
public:
    using Maker = std::function<std::shared_ptr<engine::Texture>()>;

    // The texture kept under this key, drawn by `make` the first time. A texture whose renderer has
    // gone is drawn again; a failed drawing (none) is not kept.
    std::shared_ptr<engine::Texture> Get(const std::string& key, const Maker& make);
    std::size_t size() const { return textures_.size(); }
    void Clear() { textures_.clear(); }

    // Through the running engine's cache, or straight from `make` when no engine runs.
    static std::shared_ptr<engine::Texture> Fetch(const std::string& key, const Maker& make);

private:
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textures_;
};

}  // namespace app::art
