#include "kit/NoAdsPanel.h"

#include "kit/BackKeyPanels.h"
#include "kit/ButtonSound.h"

namespace Zest {

void NoAdsPanel::Awake() {
    BackKeyPanels::Register(
        this, [this] { return BackKeyPanels::FrameOf(container); },
        [this] { return std::vector<engine::Button*>{btnClose.get()}; });
    ButtonSound::Bind(btnClose.get(), this, [this] { HandleOnButton_CloseClick(); });
}

void NoAdsPanel::Show() {
    container->Show(nullptr);
}

void NoAdsPanel::Hide() {
    // Returns at once; the container deactivates its content only when the fade-out completes.
    container->Hide(nullptr);
}

void NoAdsPanel::HandleOnButton_CloseClick() {
    Hide();
}

}  // namespace Zest
