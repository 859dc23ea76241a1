/*
 * Lists the bundle ids in the order of the promo info, keeping duplicates. The comma goes before
 * each id but the first, so none trails; missing info gives an empty text.
 */
#include "zest/crosspromo/utils/SerializerUtils.h"

#include "zest/crosspromo/CrossPromoInfo.h"
#include "zest/crosspromo/ZestCrossPromo.h"

namespace Zest::CrossPromo::Utils {

std::string SerializerUtils::GamesInstalled() {
    std::string text;
    const auto* info = ZestCrossPromo::Info();
    if (!info) return text;
    bool first = true;
    for (const auto& asset : info->GamesInstalled) {
        if (!first) text += ",";
        first = false;
        text += asset.game.bundle_id;
    }
    return text;
}

}  // namespace Zest::CrossPromo::Utils
