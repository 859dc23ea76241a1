#pragma once
// The sound controller, the settings screen, the no-video notice and the coin badge, with every field set.
// The screens start hidden; the sound controller, the settings screen and the notice are the scene's shared
// instances.
#include "app/art/CanvasOrder.h"

namespace engine {
class Transform;
}

namespace Zest {
class IconNoticeMoney;
class NoAdsPanel;
class PauseScene;
class SoundController;
}  // namespace Zest

namespace app::scene {

// Canvas orders, from the one table.
inline constexpr int SettingsSortingOrder = art::CanvasOrder::Settings;
inline constexpr int NoAdsSortingOrder = art::CanvasOrder::NoAds;

struct SettingsScreens {
    Zest::SoundController* soundController = nullptr;
    Zest::PauseScene* pauseScene = nullptr;
    Zest::NoAdsPanel* noAdsPanel = nullptr;
};

// Builds the three into the running engine. The art is drawn only when the renderer is up.
SettingsScreens BuildSettingsScreens();

// The coin badge at the top right corner of `parent` (the shop button). It reads the coins of the game
// flow when it is built, so the game controller should be in the scene first.
Zest::IconNoticeMoney* BuildCoinBadge(engine::Transform* parent);

}  // namespace app::scene
