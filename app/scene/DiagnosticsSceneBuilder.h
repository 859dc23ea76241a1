#pragma once
// The developer mode: the publisher layer started without the game, with the ads screen and the popup
// openers above and the remote-configuration screen below.
#include "app/scene/DevPopupsBuilder.h"

namespace Zest {
class TestAds;
class TestFirebaseRemoteConfig;
class ZestBehaviour;
}  // namespace Zest

namespace engine {
class Button;
}

namespace app::scene {

struct DiagnosticsScene {
    Zest::ZestBehaviour* zest = nullptr;
    Zest::TestAds* ads = nullptr;
    Zest::TestFirebaseRemoteConfig* remoteConfig = nullptr;
    DevPopups popups;
    engine::Button* btnMessagePopup = nullptr;
    engine::Button* btnRatePopup = nullptr;
};

DiagnosticsScene BuildDiagnosticsScene();

}  // namespace app::scene
