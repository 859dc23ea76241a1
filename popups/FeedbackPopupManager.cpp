#include "popups/FeedbackPopupManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/RecordFile.h"
#include "engine/platform/Application.h"
#include "kit/ButtonSound.h"
#include "kit/SetShown.h"

namespace Zest {

void FeedbackPopupManager::Awake() {
    ButtonSound::Bind(BtnSend.get(), this, [this] { HandleOn_ButtonSendClick(); });
    ButtonSound::Bind(BtnCancel.get(), this, [this] { HandleOn_ButtonCancelClick(); });
    if (PopupAnimation) PopupAnimation->backKeyWaysOut = {BtnCancel};
}

void FeedbackPopupManager::Show() {
    if (PopupAnimation) PopupAnimation->ShowAnimation();
    if (TxtContent) TxtContent->SetText("");
    isSendingFeedback = false;
    SetShown(Spiner, false);
    SetShown(BtnCancel, true);
    SetShown(TxtSend, true);
}

std::string FeedbackPopupManager::FeedbackPath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FEEDBACK_FILE).string();
}

void FeedbackPopupManager::HandleOn_ButtonSendClick() {
    if (isSendingFeedback) return;
    const std::string text = TxtContent ? TxtContent->text() : "";
    if (!text.empty()) {
        isSendingFeedback = true;
        SetShown(Spiner, true);
        SetShown(TxtSend, false);
        nlohmann::json entry{{"version", engine::Application::version()}, {"text", text}};
        // Never through a link, rotated like the log; a full disk must not pass for kept feedback.
        std::string error;
        if (!engine::RecordFile::AppendLine(
                FeedbackPath(), entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error))
            engine::Log::Error("Feedback could not be written to " + FeedbackPath() + ": " + error);
        isSendingFeedback = false;
        SetShown(Spiner, false);
        SetShown(TxtSend, true);
    }
    if (TxtContent) TxtContent->DeactivateInputField();
    if (PopupAnimation) PopupAnimation->HideAnimation();
}

void FeedbackPopupManager::HandleOn_ButtonCancelClick() {
    if (TxtContent) TxtContent->DeactivateInputField();
    if (PopupAnimation) PopupAnimation->HideAnimation();
}

}  // namespace Zest
