#include "popups/RatePopup.h"

#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "kit/ButtonSound.h"
#include "popups/FeedbackPopupManager.h"

namespace Zest {

void RatePopup::Awake() {
    ButtonSound::Bind(BtnSmile.get(), this, [this] { HandleOnButton_SmileClicked(); });
    ButtonSound::Bind(BtnSad.get(), this, [this] { HandleOnButton_SadClicked(); });
    ButtonSound::Bind(BtnClose.get(), this, [this] { HandleOnButton_CloseClicked(); });
    if (PopupAnim) PopupAnim->backKeyWaysOut = {BtnClose};
}

void RatePopup::Show() {
    if (PopupAnim) PopupAnim->ShowAnimation();
}

void RatePopup::HidePopup(bool /*isChooseOk*/) {
    if (PopupAnim) PopupAnim->HideAnimation();
}

std::string RatePopup::VersionKey() {
    // The version is part of the key, so an update starts unanswered: version "1.2" uses
    // "GAME_IS_RATE_FOR_VERSION1.2".
    return RATE_FOR_VERSION_KEY + engine::Application::version();
}

bool RatePopup::IsRateForThisVersion() {
    return engine::SettingsStore::GetString(VersionKey(), "FALSE") == "TRUE";
}

void RatePopup::SetIsRateForThisVersion(bool /*value*/) {
    // Only ever set: the question is not asked again in this version.
    engine::SettingsStore::SetString(VersionKey(), "TRUE");
}

void RatePopup::HandleOnButton_CloseClicked() {
    HidePopup(false);
}

void RatePopup::HandleOnButton_SmileClicked() {
    HidePopup(false);
    SetIsRateForThisVersion(true);
}

void RatePopup::HandleOnButton_SadClicked() {
    HidePopup(false);
    // Asked for without waiting for this popup's closing animation. No flag is stored on this
    // path, so the version still counts as unrated.
    if (FeedbackPopupManager* feedback = FeedbackPopupManager::SharedInstance.get()) feedback->Show();
}

}  // namespace Zest
