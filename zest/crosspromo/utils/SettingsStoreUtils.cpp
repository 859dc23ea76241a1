/*
 * Turns a cached video's path into its settings key and reads the asset record stored as JSON
 * under such a key.
 */
#include "zest/crosspromo/utils/SettingsStoreUtils.h"

#include <filesystem>

#include "engine/storage/SettingsStore.h"
#include "zest/crosspromo/utils/CacheManager.h"

namespace Zest::CrossPromo::Utils {

// Both "/data/ZestAds/a/b.mp4" and "a/b.mp4" give "ab.mp4", so the key does not depend on where
// the data folder lies.
std::string SettingsStoreUtils::GetKey(const std::string& filePath) {
    return CacheManager::GetCurrentDirectory(filePath) + std::filesystem::path(filePath).filename().string();
}

std::optional<AssetModel> SettingsStoreUtils::GetAsset(const std::string& key) {
    try {
        const std::string text = engine::SettingsStore::GetString(key);
        // An empty text counts as no record and is not handed to the JSON parser.
        if (text.empty()) return std::nullopt;
        return AssetModel::FromJson(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace Zest::CrossPromo::Utils
