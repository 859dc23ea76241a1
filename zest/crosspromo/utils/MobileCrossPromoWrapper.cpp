/*
 * Takes a game as installed when the package manager finds a launch intent for its bundle id. A
 * standard exception counts as not installed, which keeps the game in the rotation of
 * VideoManager::ChooseVideo().
 */
#include "zest/crosspromo/utils/MobileCrossPromoWrapper.h"

#include "engine/platform/Application.h"
#include "sdk/packages/PackageManager.h"

namespace Zest::CrossPromo::Utils {

bool MobileCrossPromoWrapper::IsAppInstalled(const GameToPromote& game) {
    try {
        if (engine::Application::isDevelopmentBuild() || engine::Application::isEditor()) return false;
        return sdk::packages::PackageManager::HasLaunchIntent(game.bundle_id);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Zest::CrossPromo::Utils
