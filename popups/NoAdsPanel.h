#pragma once
// The notice shown when the player asks for a rewarded video and none is ready; it only closes.
#include "base/Singleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "popups/PopupContainer.h"

namespace Zest {

class NoAdsPanel : public Singleton<NoAdsPanel> {
public:
    engine::Handle<PopupContainer> container;
    engine::Handle<engine::Button> btnClose;

    void Awake() override;

    void Show();
    void Hide();

    void HandleOnButton_CloseClick();
};

}  // namespace Zest
