#pragma once
// Whether a promoted game is installed on the device.
#include "zest/crosspromo/GameToPromote.h"

namespace Zest::CrossPromo::Utils {

class MobileCrossPromoWrapper {
public:
    // Never in a development build or inside the editor; otherwise the package manager's answer.
    static bool IsAppInstalled(const GameToPromote& game);
};

}  // namespace Zest::CrossPromo::Utils
