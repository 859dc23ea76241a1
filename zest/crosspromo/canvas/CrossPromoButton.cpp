#include "zest/crosspromo/canvas/CrossPromoButton.h"

namespace Zest::CrossPromo::Canvas {

void CrossPromoButton::Awake() {
    // The square video view that would take the button's taps is not in the game yet; until then the
    // button only carries the name.
    if (txtGameName) txtGameName->text = "";
}

void CrossPromoButton::SetName(const std::string& gameName) {
    if (txtGameName) txtGameName->text = gameName;
}

}  // namespace Zest::CrossPromo::Canvas
