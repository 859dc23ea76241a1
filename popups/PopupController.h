#pragma once
// A general message popup: title, text and yes / no / close buttons; the choice goes to a callback.
// Who uses it: the diagnostic screens (--diagnostics) open it; no path of the game does.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "popups/PopupAnimation.h"

namespace Zest {

class PopupController : public engine::Script<PopupController> {
public:
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<PopupController> SharedInstance;

    engine::Handle<engine::Text> txtContent;
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::GameObject> btnPanel;
    engine::Handle<engine::Button> btnYes;
    engine::Handle<engine::Button> btnNo;
    engine::Handle<engine::Button> btnClose;

    void Awake() override;

    // isAllowClose counts only when both isShowOk and isShowCancle are false. The callback may be
    // empty; it gets true for yes and false for no or close.
    void Show(const std::string& title, const std::string& content, bool isShowOk, bool isShowCancle,
              bool isPlayAnim, bool isAllowClose, std::function<void(bool)> callback);
    // Closes the popup and then hands isChooseOk to the stored callback, which is used up by that.
    void HidePopup(bool isChooseOk);

    void HandleOnButton_YesClicked();
    void HandleOnButton_NoClicked();
    void HandleOnButton_CloseClicked();

private:
    std::function<void(bool)> _callback;
    // Found on the same object in Awake; without it, HidePopup runs the callback right away.
    engine::Handle<PopupAnimation> _popupAnim;
    bool _isConfirmPopup = false;
};

}  // namespace Zest
