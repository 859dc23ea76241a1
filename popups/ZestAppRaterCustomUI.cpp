#include "popups/ZestAppRaterCustomUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/ButtonSound.h"
#include "kit/SetShown.h"

namespace Zest::AppRater {

using sdk::apprating::AlertButton;

namespace {

void SetOptionalText(engine::Text* widget, const std::optional<std::string>& text) {
    if (!widget) return;
    widget->gameObject()->SetActive(text.has_value());
    widget->text = text.value_or("");
}

}  // namespace

void ZestAppRaterCustomUI::Awake() {
    if (container) container->backKeyWaysOut = {neutralButton};
}

void ZestAppRaterCustomUI::SetOnDismiss(std::function<void()> action) {
    onDismiss = std::move(action);
}

void ZestAppRaterCustomUI::HandleEvent(const std::string& /*name*/, const std::string& /*value*/) {}

void ZestAppRaterCustomUI::Dismiss() {
    if (container) container->Hide();
    if (onDismiss) onDismiss();
}

void ZestAppRaterCustomUI::Show(const sdk::apprating::Alert& alert) {
    transform()->SetAsLastSibling();
    SetOptionalText(titleText.get(), alert.title);
    SetOptionalText(messageText.get(), alert.message);
    SetButton(positiveButton.get(), alert.positive);
    SetButton(neutralButton.get(), alert.neutral);
    SetButton(negativeButton.get(), alert.negative);
    if (container) container->Show();
}

void ZestAppRaterCustomUI::SetButton(engine::Button* button, const std::optional<AlertButton>& alertButton) {
    if (!button) return;
    SetShown(button->gameObject(), alertButton.has_value());
    if (auto* label = button->GetComponentInChildren<engine::Text>(true))
        label->text = alertButton ? alertButton->title.value_or("") : "";
    button->onClick.Clear();
    std::function<void()> handler = alertButton ? alertButton->handler : nullptr;
    engine::Handle<ZestAppRaterCustomUI> self(this);
    // The dialog closes first, so a handler that opens something else finds it gone.
    ButtonSound::Bind(button, this, [self, handler] {
        if (self) self->Dismiss();
        if (handler) handler();
    });
}

}  // namespace Zest::AppRater
