#pragma once
// Developer screen for the ads: three buttons that show a banner, an interstitial and a rewarded video,
// writing what they do to the engine log. The scene decides when the last two may be pressed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Zest {

class TestAds : public engine::Script<TestAds> {
public:
    engine::Handle<engine::Button> btnShowBanner;
    engine::Handle<engine::Button> btnShowInterstitial;
    engine::Handle<engine::Button> btnShowRewardedVideo;

    void Start() override;
};

}  // namespace Zest
