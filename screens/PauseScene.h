#pragma once
// The settings screen, opened from the game display: sound and vibration switches, the rating prompt,
// the studio's social pages and a button back to the game.
#include "base/Singleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "kit/Switch.h"
#include "popups/PopupContainer.h"

namespace Zest {

class PauseScene : public Singleton<PauseScene> {
public:
    engine::Handle<PopupContainer> container;
    engine::Handle<engine::Button> btnRate;
    engine::Handle<engine::Button> btnResume;
    engine::Handle<engine::Button> btnInstagram;
    engine::Handle<engine::Button> btnFacebook;
    engine::Handle<Switch> switchSound;
    engine::Handle<Switch> switchVibration;

    // Binds the buttons and sets the switches from the saved settings, once.
    void Start() override;

    void Show();
    void Hide();

    void HandleOnButton_RateClick();
    void HandleOnButton_ResumeClick();
    void HandleOnButton_InstagramClick();
    void HandleOnButton_FacebookClick();
};

}  // namespace Zest
