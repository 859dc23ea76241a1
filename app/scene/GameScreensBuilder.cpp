#include "app/scene/GameScreensBuilder.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <tuple>

#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/PlayRowSpacing.h"
#include "app/scene/SettingsScreenBuilder.h"
#include "app/scene/ShownImages.h"
#include "app/scene/Widgets.h"
#include "base/SharedInstances.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "flow/BackButton.h"
#include "flow/GameController.h"
#include "screens/GameScene.h"
#include "screens/LoseScene.h"
#include "screens/StartScene.h"
#include "screens/TutorialController.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;
using art::IconKind;
using art::Palette;
using art::UiArt;

namespace {

constexpr Vector2 CaptionSize{360, 120};
constexpr Vector2 MultiplySize{140, 80};
constexpr Vector2 FloatingSize{200, 90};
constexpr float CoinIconSize = 80;
constexpr Vector2 PlayButtonSize{420, 150};
constexpr Vector2 LosePanel{860, 640};
constexpr float HandSize = 160;
// The fingertip of the hand icon, as a fraction of the icon from its lower left corner.
constexpr Vector2 HandTip{0.475f, 0.94f};

// A button drawn in one of the three styles, with an icon or a label on its face.
Button* MakeButton(RectTransform* rt, ButtonStyle style, IconKind icon, const std::string& label = "") {
    const Vector2 size = rt->sizeDelta();
    AddShownArt(rt, ShownButton(style), UiArt::ButtonColor(style), true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    const Rect face = UiArt::ButtonFace(int(size.x), int(size.y));
    const float up = size.y / 2 - (face.y + face.height / 2);
    if (label.empty()) {
        const float px = face.height * 0.7f;
        AddShownArt(MakeRect("Icon", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, up}, {px, px}),
                    ShownIcon(icon, UiArt::ButtonTextColor(style)), Color::white());
    } else {
        Text* text =
            AddLabel(MakeRect("Label", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, up}, {face.width, face.height}),
                     label, 64, TextAnchor::MiddleCenter, UiArt::ButtonTextColor(style));
        text->shadow = !Palette::IsLight(UiArt::ButtonColor(style));
    }
    return button;
}

// The small video mark in the upper right corner of a button that plays a rewarded video; it takes no
// presses, so the whole button stays the target.
GameObject* AddVideoBadge(Button* button) {
    RectTransform* rt = RectTransform::Of(button->gameObject());
    RectTransform* badge = MakeRect("VideoBadge", rt, {1, 1}, {0.5f, 0.5f},
                                    {-VideoBadgeInset, -VideoBadgeInset}, {VideoBadgeSize, VideoBadgeSize});
    AddShownArt(badge, ShownSquare(&UiArt::VideoBadge), Palette::VideoButton);
    return badge->gameObject();
}

// A canvas whose root stays inactive until its component has every field.
GameObject* MakeRoot(const std::string& name, int sortingOrder) {
    GameObject* root = MakeCanvas(name, sortingOrder)->gameObject();
    root->SetActive(false);
    return root;
}

Zest::GameScene* BuildDisplay(ParticleSystem* winParticle) {
    GameObject* root = MakeRoot("GameScene", GameDisplaySortingOrder);
    Transform* canvas = root->transform();
    auto* scene = Zest::SharedInstances::Make<Zest::GameScene>(*root);

    // Top row: coins on the left, the caption in the middle, the best score on the right.
    AddShownArt(FromTop("imgCoin", canvas, -480, TopRowCenter, {CoinIconSize, CoinIconSize}),
                ShownIcon(IconKind::Coin, Palette::Coins), Color::white());
    scene->txtGem = AddLabel(FromTop("txtGem", canvas, -310, TopRowCenter, {240, 110}), "0", 64,
                             TextAnchor::MiddleLeft, Palette::Coins);
    scene->txtLevelDesign2 = AddLabel(FromTop("txtLevelDesign2", canvas, 0, TopRowCenter, CaptionSize), "",
                                      64, TextAnchor::MiddleCenter);
    AddShownArt(FromTop("imgBest", canvas, 250, TopRowCenter, {CoinIconSize, CoinIconSize}),
                ShownIcon(IconKind::Star, Palette::Coins), Color::white());
    scene->txtBest = AddLabel(FromTop("txtBest", canvas, 400, TopRowCenter, {200, 110}), "0", 64,
                              TextAnchor::MiddleCenter);

    // Second row: the multipliers under the coins and the best score at the edges, the level numbers
    // either side of the key slots, the level progress under the slots.
    scene->txtMultiplyGem = AddLabel(FromTop("txtMultiplyGem", canvas, -430, KeyRowCenter, MultiplySize), "",
                                     48, TextAnchor::MiddleCenter, Palette::PrimaryButton);
    scene->txtMultiplyBestScore =
        AddLabel(FromTop("txtMultiplyBestScore", canvas, 400, KeyRowCenter, MultiplySize), "", 48,
                 TextAnchor::MiddleCenter, Palette::PrimaryButton);
    // Readable on the smallest screens (a landscape window shows the reference at under a third).
    scene->txtCurrentLevel = AddLabel(FromTop("txtCurrentLevel", canvas, -250, KeyRowCenter, {150, 90}), "",
                                      62, TextAnchor::MiddleCenter);
    scene->txtNextLevel = AddLabel(FromTop("txtNextLevel", canvas, 250, KeyRowCenter, {150, 90}), "", 62,
                                   TextAnchor::MiddleCenter);
    RectTransform* sliderRect = FromTop("levelSlider", canvas, 0, KeyRowCenter + 70, {500, 16});
    AddImage(sliderRect, nullptr, Palette::Lighten(Palette::BackgroundTop, 0.15f));
    RectTransform* fill = MakeFullScreen("Fill", sliderRect);
    AddImage(fill, nullptr, Palette::Coins);
    auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
    slider->interactable = false;
    slider->fillRect = fill;
    scene->levelSlider = slider;

    // The key slots: a dim key always, the lit one over it while held.
    for (int i = 0; i < 3; ++i) {
        const float x = (float(i) - 1) * KeySlotSpacing;
        RectTransform* slot =
            FromTop("KeySlot" + std::to_string(i), canvas, x, KeyRowCenter, {KeySlotSize, KeySlotSize});
        AddShownArt(slot, ShownIcon(IconKind::Key, Palette::Disabled), Palette::Disabled);
        RectTransform* lit = MakeFullScreen("Lit", slot);
        AddShownArt(lit, ShownIcon(IconKind::Key, Palette::Coins), Palette::Coins);
        scene->chestTreasureKeys.emplace_back(lit->gameObject());
    }

    // The stage bar under the level progress: a dim track, the fill and the percent over it. Hidden until
    // something shows it.
    RectTransform* roof = FromTop("stageProgressRoof", canvas, 0, StageBarCenter, StageBarSize);
    AddShownArt(
        roof,
        ShownRoundedBox(StageBarSize, StageBarSize.y / 2, Palette::Lighten(Palette::BackgroundTop, 0.15f)),
        Palette::Lighten(Palette::BackgroundTop, 0.15f));
    Image* stageFill = AddShownArt(MakeFullScreen("imgStageProgress", roof),
                                   ShownRoundedBox(StageBarSize, StageBarSize.y / 2, Color::white()),
                                   Palette::VideoButton, false, Palette::VideoButton);
    stageFill->type = Image::Type::Filled;
    stageFill->fillMethod = Image::FillMethod::Horizontal;
    stageFill->fillOrigin = int(Image::OriginHorizontal::Left);
    stageFill->fillAmount = 0;
    scene->imgStageProgress = stageFill;
    scene->stageProgressColor = Palette::VideoButton;
    scene->stageProgressRoof = roof->gameObject();
    scene->textStagePercent =
        AddLabel(MakeFullScreen("textStagePercent", roof), "0%", 56, TextAnchor::MiddleCenter);

    // The praise banner, over the space between the top rows and the board.
    scene->txtPerfect = AddLabel(FromTop("txtPerfect", canvas, 0, PerfectCenter, {800, 140}), "", 96,
                                 TextAnchor::MiddleCenter, Palette::Coins);

    // Gain texts are copied from these; kept out of the live scene.
    for (auto [name, color, field] :
         {std::tuple{"txtFloatingNormal", Palette::Text, &scene->txtFloatingNormal},
          std::tuple{"txtFloatingMultiply", Palette::Coins, &scene->txtFloatingMultiply}}) {
        // The text on the template's own object: the display writes each gain into the copy's text.
        GameObject* tpl = GameObject::CreateTemplate(name);
        RectTransform* rt = RectTransform::Of(tpl);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(FloatingSize);
        AddLabel(rt, "+0", 56, TextAnchor::MiddleCenter, color);
        *field = tpl;
    }

    // Bottom row: reset and skip while playing, settings and shop while waiting; never both pairs at once.
    scene->btnResetLevel = MakeButton(FromBottom("btnResetLevel", canvas, -RoundButtonOffsetX,
                                                 ButtonRowCenter, {RoundButtonSize, RoundButtonSize}),
                                      ButtonStyle::Secondary, IconKind::Reset);
    scene->btnSkip = MakeButton(FromBottom("btnSkip", canvas, RoundButtonOffsetX, ButtonRowCenter,
                                           {RoundButtonSize, RoundButtonSize}),
                                ButtonStyle::Video, IconKind::Skip);
    AddVideoBadge(scene->btnSkip.get());
    scene->btnPause = MakeButton(FromBottom("btnPause", canvas, -RoundButtonOffsetX, ButtonRowCenter,
                                            {RoundButtonSize, RoundButtonSize}),
                                 ButtonStyle::Secondary, IconKind::Gear);
    RectTransform* shop = FromBottom("btnShop", canvas, RoundButtonOffsetX, ButtonRowCenter,
                                     {RoundButtonSize, RoundButtonSize});
    scene->btnShop = MakeButton(shop, ButtonStyle::Secondary, IconKind::Shop);
    BuildCoinBadge(shop);
    // Off the middle, where the start overlay's reset button sits while waiting.
    scene->btnHint = MakeButton(
        FromBottom("btnHint", canvas, HintButtonOffsetX, ButtonRowCenter, {RoundButtonSize, RoundButtonSize}),
        ButtonStyle::Video, IconKind::Hint);
    AddVideoBadge(scene->btnHint.get());
    // While playing only, in the places the start overlay's button and the settings-side half of the row
    // leave free then: undo between reset and the middle, the extra box in the middle.
    RectTransform* undo = FromBottom("btnUndo", canvas, -UndoButtonOffsetX, ButtonRowCenter,
                                     {RoundButtonSize, RoundButtonSize});
    scene->btnUndo = MakeButton(undo, ButtonStyle::Secondary, IconKind::Undo);
    RectTransform* count = MakeRect("UndoCount", undo, {1, 1}, {0.5f, 0.5f},
                                    {-VideoBadgeInset, -VideoBadgeInset}, {UndoCountSize, UndoCountSize});
    AddShownArt(count,
                ShownRoundedBox({UndoCountSize, UndoCountSize}, UndoCountSize / 2, Palette::PrimaryButton),
                Palette::PrimaryButton);
    scene->txtUndoCount = AddLabel(MakeFullScreen("txtUndoCount", count), "", 48, TextAnchor::MiddleCenter,
                                   Palette::PrimaryButtonText);
    scene->txtUndoCount->shadow = false;
    scene->undoCountBadge = count->gameObject();
    scene->undoVideoBadge = AddVideoBadge(scene->btnUndo.get());
    scene->btnAddTube =
        MakeButton(FromBottom("btnAddTube", canvas, 0, ButtonRowCenter, {RoundButtonSize, RoundButtonSize}),
                   ButtonStyle::Video, IconKind::AddTube);
    AddVideoBadge(scene->btnAddTube.get());
    auto* row = canvas->gameObject()->AddComponent<PlayRowSpacing>();
    row->halfWidth = RoundButtonOffsetX;
    for (engine::Button* b : {scene->btnResetLevel.get(), scene->btnUndo.get(), scene->btnAddTube.get(),
                              scene->btnHint.get(), scene->btnSkip.get()})
        row->buttons.emplace_back(static_cast<RectTransform*>(b->transform()));
    scene->SetFreeUndos(Zest::GameController::FREE_UNDOS);
    scene->ShowButtonUndo(false);
    scene->ShowButtonAddTube(false);
    scene->winParticle = winParticle;

    // The floating key of the key flight, over everything else on the display. Its full size shrinks to a
    // slot's as it lands.
    const float keySize = KeySlotSize / Zest::GameScene::KEY_SLOT_SCALE;
    RectTransform* flyingKey =
        MakeRect("chestTreasureKey", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {keySize, keySize});
    AddShownArt(flyingKey, ShownIcon(IconKind::Key, Palette::Coins), Palette::Coins);
    scene->chestTreasureKey = flyingKey->gameObject();

    root->SetActive(true);
    scene->ShowStageProgress(false);
    return scene;
}

Zest::StartScene* BuildStart() {
    GameObject* root = MakeRoot("StartScene", StartSortingOrder);
    RectTransform* container = MakeFullScreen("container", root->transform());
    // Between the board and the buttons; like the rest of the overlay it lets the drags through.
    Text* prompt = AddLabel(FromBottom("Prompt", container, 0, StartPromptCenter, {900, 90}),
                            "Drag or tap a ball to start", 48, TextAnchor::MiddleCenter);
    prompt->raycastTarget = false;
    // Between the settings and shop buttons.
    RectTransform* reset =
        FromBottom("btnReset", container, 0, ButtonRowCenter, {RoundButtonSize, RoundButtonSize});
    auto* scene = Zest::SharedInstances::Make<Zest::StartScene>(*root);
    scene->container = container->gameObject();
    scene->btnReset = MakeButton(reset, ButtonStyle::Primary, IconKind::Reset);
    root->SetActive(true);
    return scene;
}

Zest::TutorialController* BuildTutorial(Zest::GameController* game) {
    GameObject* root = MakeRoot("TutorialController", TutorialSortingOrder);
    RectTransform* container = MakeFullScreen("container", root->transform());
    AddLabel(FromTop("Title", container, 0, TutorialTitleCenter, {900, 120}), "Move the balls to sort them",
             60, TextAnchor::MiddleCenter);
    // Its pivot is the fingertip, which the controller puts on the board's tubes.
    RectTransform* hand = MakeRect("imgHand", container, {0.5f, 0.5f}, HandTip, {0, 0}, {HandSize, HandSize});
    AddShownArt(hand, ShownIcon(IconKind::Hand), Color::white());
    RectTransform* play = FromBottom("btnPlay", container, 0, ButtonRowCenter, PlayButtonSize);
    auto* tutorial = Zest::SharedInstances::Make<Zest::TutorialController>(*root);
    tutorial->container = container->gameObject();
    tutorial->btnPlay = MakeButton(play, ButtonStyle::Primary, IconKind::Play, "Play");
    tutorial->imgHand = hand;
    if (game) {
        tutorial->levelController = game->LevelController;
        tutorial->gameCamera = game->GameCamera;
    }
    root->SetActive(true);
    return tutorial;
}

Zest::LoseScene* BuildLose() {
    GameObject* root = MakeRoot("LoseScene", LoseSortingOrder);
    RectTransform* frame = MakeFullScreen("container", root->transform());
    auto* group = frame->gameObject()->AddComponent<CanvasGroup>();
    AddBackdrop(frame);
    RectTransform* panel = AddPopupPanel("Panel", frame, LosePanel);
    auto* scene = Zest::SharedInstances::Make<Zest::LoseScene>(*root);
    scene->container = group;
    scene->TxtCheering =
        AddLabel(FromTop("TxtCheering", panel, 0, 180, {760, 160}), "", 88, TextAnchor::MiddleCenter);
    scene->btnRetryLevel = MakeButton(FromTop("btnRetryLevel", panel, 0, 470, {500, 160}),
                                      ButtonStyle::Primary, IconKind::Reset, "Retry");
    root->SetActive(true);
    return scene;
}

}  // namespace

GameScreens BuildGameScreens(Zest::GameController* game, ParticleSystem* winParticle) {
    GameScreens screens;
    screens.gameScene = BuildDisplay(winParticle);
    screens.startScene = BuildStart();
    screens.tutorial = BuildTutorial(game);
    screens.loseScene = BuildLose();
    screens.backButton = GameObject::Create("BackButton")->AddComponent<Zest::BackButton>();
    if (game) {
        game->GameScene = screens.gameScene;
        game->StartScene = screens.startScene;
        game->LoseScene = screens.loseScene;
    }
    return screens;
}

}  // namespace app::scene
