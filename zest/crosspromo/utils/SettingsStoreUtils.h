#pragma once
// The settings-store keys of cached videos: the folder that holds the file, then the file's name.
#include <string>

#include "zest/crosspromo/AssetModel.h"

namespace Zest::CrossPromo::Utils {

class SettingsStoreUtils {
public:
    static std::string GetKey(const std::string& filePath);
    // The record under the key; empty on any failure.
    static std::optional<AssetModel> GetAsset(const std::string& key);
};

}  // namespace Zest::CrossPromo::Utils
