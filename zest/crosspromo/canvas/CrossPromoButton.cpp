#include "zest/crosspromo/canvas/CrossPromoButton.h"

#include "engine/ui/Button.h"

namespace Zest::CrossPromo::Canvas {

void CrossPromoButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The view is read at the tap: the layout may set it after this button was made.
        button->onClick.Subscribe(this, [this] {
            if (squareFormatVideo) squareFormatVideo->OnClickEvent();
        });
    }
    if (txtGameName) txtGameName->text = "";
}

void CrossPromoButton::SetName(const std::string& gameName) {
    if (txtGameName) txtGameName->text = gameName;
}

}  // namespace Zest::CrossPromo::Canvas
