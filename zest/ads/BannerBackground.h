#pragma once
// A screen element visible exactly while a banner is on screen, so the banner sits on the game's own
// backing instead of over the board. The scene puts it on the element to show (typically a bottom strip
// Image, as tall as the banner, on a canvas under the banner); the start-up copies that template.
#include "engine/core/Component.h"

namespace Zest::Ads {

class BannerBackground : public engine::Script<BannerBackground> {
public:
    BannerBackground() = default;
    // A copy makes its own subscriptions when it first runs.
    BannerBackground(const BannerBackground& other) : Script(other) {}

    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();

private:
    int _showingId = 0;
    int _hidingId = 0;
};

}  // namespace Zest::Ads
