#include "popups/NoAdsPanel.h"

#include "kit/ButtonSound.h"

namespace Zest {

void NoAdsPanel::Awake() {
    if (container) container->backKeyWaysOut = {btnClose};
    ButtonSound::Bind(btnClose.get(), this, [this] { HandleOnButton_CloseClick(); });
}

void NoAdsPanel::Show() {
    container->Show(nullptr);
}

void NoAdsPanel::Hide() {
    container->Hide(nullptr);
}

void NoAdsPanel::HandleOnButton_CloseClick() {
    Hide();
}

}  // namespace Zest
