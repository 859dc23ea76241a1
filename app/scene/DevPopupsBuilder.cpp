#include "app/scene/DevPopupsBuilder.h"

#include "app/art/CanvasOrder.h"
#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/Widgets.h"
#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "popups/FeedbackPopupManager.h"
#include "popups/PopupController.h"
#include "popups/RatePopup.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;
using art::Palette;

namespace {

// Reference units; rows by their centre's distance from the panel's top.
constexpr Vector2 MessagePanel{900, 900};
constexpr Vector2 RatePanel{900, 760};
constexpr Vector2 FeedbackPanel{900, 1000};
constexpr Vector2 TitleSize{800, 140};
constexpr float TitleCenter = 110;
constexpr Vector2 ButtonSize{380, 160};
// Buttons 380 wide centred at -200 and 200 span -390 to -10 and 10 to 390, which leaves a gap of
// 20 and fits the 900 wide panels.
constexpr float ButtonOffsetX = 200;
constexpr Vector2 CloseSize{120, 120};
constexpr Vector2 FieldSize{800, 420};
// The field covers 230 to 650 from the top, clear of the title, which ends at 180, and of the
// feedback buttons, which start at 780 on the 1000 high panel.
constexpr float FieldCenter = 440;

Text* Title(RectTransform* panel, const std::string& text) {
    return AddLabel(FromTop("txtTitle", panel, 0, TitleCenter, TitleSize), text, 72, TextAnchor::MiddleCenter,
                    Palette::Text);
}

Zest::PopupController* BuildMessagePopup() {
    AnimatedPopup f = MakeAnimatedPopup("PopupController", art::CanvasOrder::DevPopups, MessagePanel);
    auto* popup = Zest::SharedInstances::Make<Zest::PopupController>(*f.root);
    popup->txtTitle = Title(f.panel, "");
    popup->txtContent = AddText(FromTop("txtContent", f.panel, 0, 380, {800, 360}), "", 54);
    RectTransform* buttons = FromBottom("btnPanel", f.panel, 0, 140, {860, 170});
    popup->btnPanel = buttons->gameObject();
    popup->btnYes = MakeTextButton(
        "btnYes", MakeRect("btnYes", buttons, {0.5f, 0.5f}, {0.5f, 0.5f}, {ButtonOffsetX, 0}, ButtonSize),
        ButtonStyle::Primary, "Yes", 60);
    popup->btnNo = MakeTextButton(
        "btnNo", MakeRect("btnNo", buttons, {0.5f, 0.5f}, {0.5f, 0.5f}, {-ButtonOffsetX, 0}, ButtonSize),
        ButtonStyle::Secondary, "No", 60);
    popup->btnClose =
        MakeTextButton("btnClose", MakeRect("btnClose", f.panel, {1, 1}, {0.5f, 0.5f}, {-70, -70}, CloseSize),
                       ButtonStyle::Primary, "X", 60);
    f.root->SetActive(true);
    return popup;
}

Zest::RatePopup* BuildRatePopup() {
    AnimatedPopup f = MakeAnimatedPopup("RatePopup", art::CanvasOrder::DevPopups + 1, RatePanel);
    auto* popup = Zest::SharedInstances::Make<Zest::RatePopup>(*f.root);
    Title(f.panel, "Do you like the game?");
    popup->BtnSmile = MakeTextButton("BtnSmile", FromTop("BtnSmile", f.panel, ButtonOffsetX, 420, ButtonSize),
                                     ButtonStyle::Primary, "\u263A Yes!", 60);
    popup->BtnSad = MakeTextButton("BtnSad", FromTop("BtnSad", f.panel, -ButtonOffsetX, 420, ButtonSize),
                                   ButtonStyle::Secondary, "\u2639 Not really", 56);
    popup->BtnClose =
        MakeTextButton("BtnClose", MakeRect("BtnClose", f.panel, {1, 1}, {0.5f, 0.5f}, {-70, -70}, CloseSize),
                       ButtonStyle::Primary, "X", 60);
    popup->PopupAnim = f.animation;
    f.root->SetActive(true);
    return popup;
}

// Turns a rectangle into a text field with two overlapping labels, one for the typed text and one
// for the hint. Both use the same inset, size and alignment, so typed text starts just where the
// hint stood.
InputField* MakeField(RectTransform* rt) {
    AddImage(rt, nullptr, Color(0, 0, 0, 0.35f), true);
    auto* field = rt->gameObject()->AddComponent<InputField>();
    RectTransform* area = MakeFullScreen("Text", rt);
    // On a stretched rectangle a negative size delta shrinks it: the 800 x 420 field leaves 760 x
    // 380 for text.
    area->SetSizeDelta({-40, -40});
    field->textComponent = AddText(area, "", 50, TextAnchor::UpperLeft);
    RectTransform* hint = MakeFullScreen("Placeholder", rt);
    hint->SetSizeDelta({-40, -40});
    field->placeholder = AddText(hint, "Tell us what we can do better", 50, TextAnchor::UpperLeft, false,
                                 Color(1, 1, 1, 0.45f));
    field->characterLimit = 500;
    return field;
}

Zest::FeedbackPopupManager* BuildFeedbackPopup() {
    AnimatedPopup f = MakeAnimatedPopup("FeedbackPopup", art::CanvasOrder::DevPopups + 2, FeedbackPanel);
    auto* popup = Zest::SharedInstances::Make<Zest::FeedbackPopupManager>(*f.root);
    Title(f.panel, "Your feedback");
    popup->TxtContent = MakeField(FromTop("TxtContent", f.panel, 0, FieldCenter, FieldSize));
    RectTransform* send = FromBottom("BtnSend", f.panel, ButtonOffsetX, 140, ButtonSize);
    popup->BtnSend = MakeTextButton("BtnSend", send, ButtonStyle::Primary, "Send", 60);
    // The button's own label is the "sending" switch's text; the spinner takes its place while busy.
    if (auto* label = popup->BtnSend->GetComponentInChildren<Text>(true))
        popup->TxtSend = label->gameObject();
    RectTransform* spinner = MakeRect("Spiner", send, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    AddLabel(spinner, "...", 60, TextAnchor::MiddleCenter, Palette::PrimaryButtonText);
    spinner->gameObject()->SetActive(false);
    popup->Spiner = spinner->gameObject();
    popup->BtnCancel =
        MakeTextButton("BtnCancel", FromBottom("BtnCancel", f.panel, -ButtonOffsetX, 140, ButtonSize),
                       ButtonStyle::Secondary, "Cancel", 60);
    popup->PopupAnimation = f.animation;
    f.root->SetActive(true);
    return popup;
}

}  // namespace

DevPopups BuildDevPopups() {
    DevPopups p;
    p.message = BuildMessagePopup();
    p.rate = BuildRatePopup();
    p.feedback = BuildFeedbackPopup();
    return p;
}

}  // namespace app::scene
