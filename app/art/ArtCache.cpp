/*
 * Looks a texture up by key and calls the maker when the key is new or the kept texture's sdl() is
 * null; a new texture replaces the old entry, and a null result removes it.
 */
#include "app/art/ArtCache.h"

#include "engine/render/Texture.h"

namespace app::art {

std::shared_ptr<engine::Texture> ArtCache::Get(const std::string& key, const Maker& make) {
    auto it = textures_.find(key);
    if (it != textures_.end() && it->second && it->second->sdl()) return it->second;
    auto texture = make();
    if (texture)
        textures_[key] = texture;
    else if (it != textures_.end())
        textures_.erase(it);
    return texture;
}

std::shared_ptr<engine::Texture> ArtCache::Fetch(const std::string& key, const Maker& make) {
    if (!engine::Engine::HasCurrent()) return make();
    return engine::Engine::Current().GetService<ArtCache>().Get(key, make);
}

}  // namespace app::art
