#pragma once
// Asks whether the player likes the game: the smile remembers the answer for this version of the app,
// the sad face opens the feedback popup. Who uses it: the diagnostic screens (--diagnostics) open it; the
// game's own rating prompt is ZestAppRater's, with its dialog ZestAppRaterCustomUI.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "popups/PopupAnimation.h"

namespace Zest {

class RatePopup : public engine::Script<RatePopup> {
public:
    static constexpr const char* RATE_FOR_VERSION_KEY = "GAME_IS_RATE_FOR_VERSION";
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<RatePopup> SharedInstance;

    engine::Handle<engine::Button> BtnClose;
    engine::Handle<engine::Button> BtnSmile;
    engine::Handle<engine::Button> BtnSad;
    engine::Handle<PopupAnimation> PopupAnim;

    void Awake() override;

    void Show();
    // The argument is not used.
    void HidePopup(bool isChooseOk);

    // The saved answer of the current version ("TRUE" once the smile was pressed in it).
    static bool IsRateForThisVersion();
    static void SetIsRateForThisVersion(bool value);
    static std::string VersionKey();

    void HandleOnButton_CloseClicked();
    void HandleOnButton_SmileClicked();
    void HandleOnButton_SadClicked();
};

}  // namespace Zest
