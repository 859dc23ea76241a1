#include "app/scene/DiagnosticsSceneBuilder.h"

#include "app/art/CanvasOrder.h"
#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/AdButtonsReadiness.h"
#include "app/scene/FitCanvas.h"
#include "app/scene/PublisherStartUp.h"
#include "app/scene/RatingDialogBuilder.h"
#include "app/scene/SceneBackdrop.h"
#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "flow/BackButton.h"
#include "popups/PopupController.h"
#include "popups/RatePopup.h"
#include "popups/ZestAppRaterCustomUI.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "zest/TestAds.h"
#include "zest/TestFirebaseRemoteConfig.h"
#include "zest/ZestAppRater.h"
#include "zest/ZestBehaviour.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;

namespace {

// Reference units (1080 x 1920); the remote-configuration screen takes the screen below TopArea.
constexpr float TopArea = 640;
constexpr float TitleCenter = 70;
constexpr float AdsRowCenter = 230;
constexpr float PopupsRowCenter = 450;
constexpr Vector2 RowButton{320, 150};
// Columns -1, 0 and 1 put the centres at -345, 0 and 345. Buttons 320 wide then leave gaps of 25
// and reach 505 either side, within the 540 of the reference width.
constexpr float RowSpacing = 345;

// Column 0 is the middle of the row, so a negative column lies to its left.
Button* RowButtonAt(const std::string& name, Transform* parent, int column, float fromTop, ButtonStyle style,
                    const std::string& label) {
    return MakeTextButton(name, FromTop(name, parent, float(column) * RowSpacing, fromTop, RowButton), style,
                          label, 44);
}

}  // namespace

DiagnosticsScene BuildDiagnosticsScene() {
    DiagnosticsScene s;
    Engine::Current().GetService<EventSystem>();
    // This developer screen lays itself out for landscape too: it takes the whole window.
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->SetActive(false);
    backdrop->AddComponent<SceneBackdrop>()->widestAspect = 0;
    backdrop->SetActive(true);

    Canvas* canvas = MakeCanvas("TestAds", art::CanvasOrder::GameDisplay);
    GameObject* root = canvas->gameObject();
    root->SetActive(false);
    root->AddComponent<FitCanvas>()->scaler = root->GetComponent<CanvasScaler>();
    RectTransform* top = MakeRect("Top", root->transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, TopArea});
    AddLabel(FromTop("Title", top, 0, TitleCenter, {1000, 100}), "Publisher diagnostics", 60,
             TextAnchor::MiddleCenter, art::Palette::Text);
    auto* ads = root->AddComponent<Zest::TestAds>();
    ads->btnShowBanner =
        RowButtonAt("btnShowBanner", top, -1, AdsRowCenter, ButtonStyle::Secondary, "Banner");
    ads->btnShowInterstitial =
        RowButtonAt("btnShowInterstitial", top, 0, AdsRowCenter, ButtonStyle::Video, "Interstitial");
    ads->btnShowRewardedVideo =
        RowButtonAt("btnShowRewardedVideo", top, 1, AdsRowCenter, ButtonStyle::Video, "Rewarded");
    auto* readiness = root->AddComponent<AdButtonsReadiness>();
    readiness->interstitialButton = ads->btnShowInterstitial;
    readiness->rewardedVideoButton = ads->btnShowRewardedVideo;
    s.btnMessagePopup =
        RowButtonAt("btnMessagePopup", top, -1, PopupsRowCenter, ButtonStyle::Primary, "Message");
    s.btnRatePopup = RowButtonAt("btnRatePopup", top, 0, PopupsRowCenter, ButtonStyle::Primary, "Like it?");
    Button* btnRateDialog =
        RowButtonAt("btnRateDialog", top, 1, PopupsRowCenter, ButtonStyle::Primary, "Rate us");
    root->SetActive(true);
    s.ads = ads;

    s.popups = BuildDevPopups();
    // The phone's back key closes the developer popups and answers the rating dialog here too.
    GameObject::Create("BackButton")->AddComponent<Zest::BackButton>();
    s.btnMessagePopup->onClick.Subscribe([] {
        if (auto* p = Zest::PopupController::SharedInstance.get())
            p->Show("Message", "A message popup with a confirmation.", true, true, true, true, nullptr);
    });
    s.btnRatePopup->onClick.Subscribe([] {
        if (auto* p = Zest::RatePopup::SharedInstance.get()) p->Show();
    });
    btnRateDialog->onClick.Subscribe([] { Zest::AppRater::ZestAppRater::ForceShow(); });

    GameObject* rc = GameObject::Create("TestFirebaseRemoteConfig");
    s.remoteConfig = rc->AddComponent<Zest::TestFirebaseRemoteConfig>();
    engine::Handle<RectTransform> topArea(top);
    s.remoteConfig->guiTop = [topArea] { return topArea ? topArea->PixelRect().yMax() : 0.0f; };

    GameObject* gaTemplate = GameObject::CreateTemplate("GameAnalytics");
    gaTemplate->AddComponent<sdk::gameanalytics::GameAnalytics>();
    Zest::ZestBehaviour* zest = MakePublisherStartUp();
    // The whole publisher layer, and no game to hand over to.
    zest->DevMode = Zest::DevelopmentMode::Production;
    zest->gameAnalyticsTemplate = gaTemplate;
    zest->appRaterUI = BuildRatingDialog();
    s.zest = zest;
    return s;
}

}  // namespace app::scene
