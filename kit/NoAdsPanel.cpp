#include "kit/NoAdsPanel.h"

#include "kit/SoundController.h"

namespace Zest {

void NoAdsPanel::Awake() {
    btnClose->onClick.Subscribe(this, [this] { HandleOnButton_CloseClick(); });
}

void NoAdsPanel::Show() {
    container->Show(nullptr);
}

void NoAdsPanel::Hide() {
    container->Hide(nullptr);
}

void NoAdsPanel::HandleOnButton_CloseClick() {
    SoundController::Play("button");
    Hide();
}

}  // namespace Zest
