#pragma once
// One cross-promotion video.
#include "zest/crosspromo/GameToPromote.h"

#include <cstdint>
#include <string>

namespace Zest::CrossPromo {

class AssetModel {
public:
    std::int32_t id = 0;
    std::string file_path;
    std::string file_url;
    std::string tracking_click;
    std::string tracking_impression;
    GameToPromote game;
};

}  // namespace Zest::CrossPromo
