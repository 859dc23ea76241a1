#pragma once
// The cross promotion's shared state: the last accepted answer, the promotable assets, the rotation
// and the readiness flags.
#include <optional>
#include <string>
#include <vector>

#include "zest/crosspromo/AssetModel.h"
#include "zest/crosspromo/GameModel.h"

namespace Zest::CrossPromo {

class CrossPromoInfo {
public:
    bool HasInternet = false;
    std::optional<GameModel> CurrentGame;
    std::vector<AssetModel> Assets;
    std::vector<AssetModel> Waterfall;
    std::vector<AssetModel> GamesInstalled;
    bool CrossPromoIsReady = false;
    std::string Format;

    // Splits the current answer into promotable and installed assets. An asset whose file_path is not
    // a safe cache path, or whose record key another asset already took, is dropped with a warning
    // before anything else sees it.
    void FilterAssets();
    // The offline list: the cached files with a readable record that names that very file, shuffled.
    // Files without one are deleted.
    void FillAssetsListFromCache();
};

}  // namespace Zest::CrossPromo
