// The promotion service's listing, read as the client reads an answer, then filtered into the assets the
// cache may hold: whatever comes in, every kept asset has a path inside the cache and a record key of
// its own, and its stored record reads back to the same asset.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "zest/crosspromo/CrossPromoInfo.h"
#include "zest/crosspromo/GameModel.h"
#include "zest/crosspromo/utils/CacheManager.h"
#include "zest/crosspromo/utils/SettingsStoreUtils.h"

using namespace Zest::CrossPromo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    engine::Application::SetPersistentDataPath(fuzz::ScratchFolder("listing"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    CrossPromoInfo info;
    try {
        info.CurrentGame = GameModel::Parse(std::string(reinterpret_cast<const char*>(bytes), size));
    } catch (const std::exception&) {
        return 0;
    }
    info.FilterAssets();
    const auto root = std::filesystem::path(Utils::CacheManager::Path()).lexically_normal();
    std::set<std::string> keys;
    for (const auto* list : {&info.Assets, &info.GamesInstalled}) {
        for (const auto& asset : *list) {
            if (!Utils::CacheManager::IsSafeFilePath(asset.file_path)) std::abort();
            const auto rel = (root / asset.file_path).lexically_normal().lexically_relative(root);
            if (rel.empty() || *rel.begin() == "..") std::abort();
            if (!keys.insert(Utils::SettingsStoreUtils::GetKey(asset.file_path)).second) std::abort();
            const auto again = AssetModel::FromJson(asset.ToJson());
            if (!again || again->ToJson() != asset.ToJson()) std::abort();
        }
    }
    return 0;
}
