#include "popups/PopupController.h"

#include "kit/ButtonSound.h"
#include "kit/SetShown.h"

namespace Zest {

void PopupController::Awake() {
    _popupAnim = GetComponent<PopupAnimation>();
    // Back declines a question and closes a message that may be closed; a message with only "yes" waits.
    if (_popupAnim) _popupAnim->backKeyWaysOut = {btnNo, btnClose};
    ButtonSound::Bind(btnYes.get(), this, [this] { HandleOnButton_YesClicked(); });
    ButtonSound::Bind(btnNo.get(), this, [this] { HandleOnButton_NoClicked(); });
    ButtonSound::Bind(btnClose.get(), this, [this] { HandleOnButton_CloseClicked(); });
}

void PopupController::Show(const std::string& title, const std::string& content, bool isShowOk,
                           bool isShowCancle, bool isPlayAnim, bool isAllowClose,
                           std::function<void(bool)> callback) {
    _callback = std::move(callback);
    _isConfirmPopup = isShowOk || isShowCancle;
    if (txtContent) txtContent->text = content;
    if (txtTitle) txtTitle->text = title;
    SetShown(btnPanel, _isConfirmPopup);
    SetShown(btnYes, isShowOk);
    SetShown(btnNo, isShowCancle);
    if (_popupAnim) {
        // Without the animation the popup still opens, at once.
        if (isPlayAnim)
            _popupAnim->ShowAnimation();
        else
            _popupAnim->ShowImmediately();
    }
    // Close is offered only when there is neither yes nor no: with isShowOk true it stays hidden
    // even if isAllowClose is true.
    SetShown(btnClose, !_isConfirmPopup && isAllowClose);
}

void PopupController::HidePopup(bool isChooseOk) {
    // The closing animation may outlast the popup, so the closure holds a handle instead of this.
    engine::Handle<PopupController> self(this);
    auto then = [self, isChooseOk] {
        if (!self) return;
        SetShown(self->btnYes, false);
        SetShown(self->btnNo, false);
        SetShown(self->btnPanel, false);
        // Taken out first: the callback may open the popup again.
        auto callback = std::move(self->_callback);
        // A moved-from function has no defined content, so it is emptied here. A second hide,
        // queued by a double press, then finds no callback and the choice is reported once.
        self->_callback = nullptr;
        if (callback) callback(isChooseOk);
    };
    if (_popupAnim)
        _popupAnim->HideAnimation(then);
    else
        then();
}

void PopupController::HandleOnButton_YesClicked() {
    HidePopup(true);
}

void PopupController::HandleOnButton_NoClicked() {
    HidePopup(false);
}

void PopupController::HandleOnButton_CloseClicked() {
    // Hidden at once, while yes and no stay until the closing animation has ended.
    SetShown(btnClose, false);
    HidePopup(false);
}

}  // namespace Zest
