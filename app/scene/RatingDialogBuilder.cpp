#include "app/scene/RatingDialogBuilder.h"

#include "app/art/CanvasOrder.h"
#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "popups/PopupContainer.h"
#include "popups/ZestAppRaterCustomUI.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;

namespace {

// Reference units; rows by their centre's distance from the panel's top.
constexpr Vector2 DialogPanel{900, 1100};
constexpr Vector2 TitleSize{800, 140};
constexpr float TitleCenter = 110;
constexpr Vector2 MessageSize{800, 220};
constexpr float MessageCenter = 300;
constexpr Vector2 AnswerSize{700, 160};
// The answers are 160 tall with centres 190 apart, which leaves gaps of 30. The last one ends at
// 920 + 80 = 1000, 100 above the bottom edge of the 1100-tall panel, so a taller button or another
// row means moving these centres too.
constexpr float PositiveCenter = 540;
constexpr float NeutralCenter = 730;
constexpr float NegativeCenter = 920;

}  // namespace

Zest::AppRater::ZestAppRaterCustomUI* BuildRatingDialog() {
    Popup popup = MakePopup("AppRaterDialog", art::CanvasOrder::RatingDialog, DialogPanel);
    Transform* panel = popup.panel;
    Text* title = AddLabel(FromTop("titleText", panel, 0, TitleCenter, TitleSize), "", 80,
                           TextAnchor::MiddleCenter, art::Palette::Text);
    Text* message = AddText(FromTop("messageText", panel, 0, MessageCenter, MessageSize), "", 56);
    Button* positive =
        MakeTextButton("positiveButton", FromTop("positiveButton", panel, 0, PositiveCenter, AnswerSize),
                       ButtonStyle::Primary, "", 60);
    Button* neutral =
        MakeTextButton("neutralButton", FromTop("neutralButton", panel, 0, NeutralCenter, AnswerSize),
                       ButtonStyle::Secondary, "", 60);
    Button* negative =
        MakeTextButton("negativeButton", FromTop("negativeButton", panel, 0, NegativeCenter, AnswerSize),
                       ButtonStyle::Secondary, "", 60);

    auto* ui = popup.root->AddComponent<Zest::AppRater::ZestAppRaterCustomUI>();
    ui->titleText = title;
    ui->messageText = message;
    ui->positiveButton = positive;
    ui->neutralButton = neutral;
    ui->negativeButton = negative;
    ui->container = popup.container;
    // Switched on only after every field above is assigned, so code that runs on activation finds
    // the widgets in place.
    popup.root->SetActive(true);
    return ui;
}

}  // namespace app::scene
