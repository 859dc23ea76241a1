#pragma once
// The follow-up of the sad answer: a text field for the player's feedback. Send keeps the text in the
// data folder (it is never sent anywhere) and closes the popup; Cancel closes it. Who uses it: RatePopup
// alone, so only the diagnostic screens reach it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "popups/PopupAnimation.h"

namespace Zest {

class FeedbackPopupManager : public engine::Script<FeedbackPopupManager> {
public:
    static constexpr const char* FEEDBACK_FILE = "feedback.jsonl";
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<FeedbackPopupManager> SharedInstance;

    engine::Handle<::Zest::PopupAnimation> PopupAnimation;
    engine::Handle<engine::Button> BtnSend;
    engine::Handle<engine::Button> BtnCancel;
    engine::Handle<engine::InputField> TxtContent;
    engine::Handle<engine::GameObject> Spiner;
    engine::Handle<engine::GameObject> TxtSend;
    bool isSendingFeedback = false;

    void Awake() override;

    void Show();

    void HandleOn_ButtonSendClick();
    void HandleOn_ButtonCancelClick();

    // Where sent feedback is kept: one JSON object a line.
    static std::string FeedbackPath();
};

}  // namespace Zest
