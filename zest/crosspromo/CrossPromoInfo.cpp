#include "zest/crosspromo/CrossPromoInfo.h"

#include <set>

#include "base/ListExtention.h"
#include "base/ZestLog.h"
#include "zest/crosspromo/utils/CacheManager.h"
#include "zest/crosspromo/utils/MobileCrossPromoWrapper.h"
#include "zest/crosspromo/utils/SettingsStoreUtils.h"

namespace Zest::CrossPromo {

using Utils::CacheManager;
using Utils::MobileCrossPromoWrapper;
using Utils::SettingsStoreUtils;

namespace {
constexpr const char* TAG = "CrossPromotion";
}

void CrossPromoInfo::FilterAssets() {
    Assets.clear();
    if (!CurrentGame) return;
    std::set<std::string> keys;
    std::vector<AssetModel> accepted;
    for (const auto& asset : CurrentGame->promote_assets) {
        // The path is joined to the cache folder and names a settings key: a hostile one could write
        // outside the cache or over the game's own saved values.
        if (!CacheManager::IsSafeFilePath(asset.file_path)) {
            ZestLog::LogW(
                TAG, "Dropped an asset with an unusable file path (id " + std::to_string(asset.id) + ")");
            continue;
        }
        if (!keys.insert(SettingsStoreUtils::GetKey(asset.file_path)).second) {
            ZestLog::LogW(TAG, "Dropped an asset whose record key another asset uses (id " +
                                   std::to_string(asset.id) + ")");
            continue;
        }
        accepted.push_back(asset);
    }
    CurrentGame->promote_assets = accepted;
    for (const auto& asset : accepted) {
        if (MobileCrossPromoWrapper::IsAppInstalled(asset.game))
            GamesInstalled.push_back(asset);
        else
            Assets.push_back(asset);
    }
}

void CrossPromoInfo::FillAssetsListFromCache() {
    Assets.clear();
    for (const auto& path : CacheManager::GetAllFilesFromCache()) {
        auto asset = SettingsStoreUtils::GetAsset(SettingsStoreUtils::GetKey(path));
        // Two paths can share a key ("ab/c.mp4", "a/bc.mp4"): a record counts only for the file it names.
        if (!asset || asset->file_path != CacheManager::RelativePath(path) ||
            !CacheManager::IsSafeFilePath(asset->file_path)) {
            CacheManager::DeleteFile(path);
            continue;
        }
        Assets.push_back(*asset);
    }
    ListExtention::Shuffle(Assets);
}

}  // namespace Zest::CrossPromo
