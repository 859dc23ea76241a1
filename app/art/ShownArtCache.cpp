/*
 * Keeps textures in a list ordered by last use, with a map from key to list position. Get moves a
 * hit to the front; a miss is painted, put in front and followed by a trim from the back. List,
 * map and pixel total describe the same entries, so they must change together.
 */
#include "app/art/ShownArtCache.h"

#include "engine/render/Texture.h"

namespace app::art {

std::shared_ptr<engine::Texture> ShownArtCache::Get(const std::string& key, const Maker& make) {
    if (auto it = index_.find(key); it != index_.end()) {
        const auto entry = it->second;
        if (entry->texture && entry->texture->sdl()) {
            // Splicing moves the node itself, so the iterator held in the map stays valid.
            entries_.splice(entries_.begin(), entries_, entry);
            return entry->texture;
        }
        pixels_ -= entry->pixels;
        entries_.erase(entry);
        index_.erase(it);
    }
    auto texture = make ? make() : nullptr;
    if (!texture) return nullptr;
    ++paints_;
    const long long px = (long long)texture->width() * texture->height();
    entries_.push_front({key, texture, px});
    index_[key] = entries_.begin();
    pixels_ += px;
    Trim();
    return texture;
}

void ShownArtCache::SetBudget(long long pixels) {
    budget_ = pixels < 0 ? 0 : pixels;
    Trim();
}

void ShownArtCache::Trim() {
    // The newest drawing stays even when it alone is over the budget: its image is about to show it.
    while (pixels_ > budget_ && entries_.size() > 1) {
        const Entry& oldest = entries_.back();
        pixels_ -= oldest.pixels;
        // The map goes first: `oldest` refers into the node that pop_back destroys.
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}

void ShownArtCache::Clear() {
    entries_.clear();
    index_.clear();
    pixels_ = 0;
}

std::shared_ptr<engine::Texture> ShownArtCache::Fetch(const std::string& key, const Maker& make) {
    if (!engine::Engine::HasCurrent()) return make ? make() : nullptr;
    return engine::Engine::Current().GetService<ShownArtCache>().Get(key, make);
}

}  // namespace app::art
