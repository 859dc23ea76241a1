#pragma once
// Lets the ads screen's interstitial and rewarded-video buttons be pressed exactly while such an ad is
// ready (the screen itself only switches them off).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace app::scene {

class AdButtonsReadiness : public engine::Script<AdButtonsReadiness> {
public:
    engine::Handle<engine::Button> interstitialButton;
    engine::Handle<engine::Button> rewardedVideoButton;

    // After the screen's own first run, which switches them off.
    void LateUpdate() override;
};

}  // namespace app::scene
