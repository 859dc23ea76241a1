#include "app/scene/GameScreensBuilder.h"

#include <memory>
#include <string>
#include <tuple>

#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/SettingsScreenBuilder.h"
#include "app/scene/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/GameController.h"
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

constexpr Vector2 LabelSize{300, 110};
constexpr Vector2 CaptionSize{400, 120};
constexpr float CoinIconSize = 80;
constexpr Vector2 PlayButtonSize{420, 150};
constexpr Vector2 LosePanel{860, 640};
constexpr float HandSize = 160;
// The hand's path over the board, from the middle: a ball lifted from a left tube into a right one.
constexpr Vector2 HandFrom{-220, 60};
constexpr Vector2 HandTo{220, 60};

bool CanDraw() {
    auto* renderer = Engine::Current().FindService<Renderer>();
    return renderer && renderer->initialized();
}

std::shared_ptr<Texture> Icon(IconKind kind, int px, Color color = Palette::Text) {
    return CanDraw() ? UiArt::Icon(kind, px, color) : nullptr;
}

RectTransform* FromTop(const std::string& name, Transform* parent, float x, float fromTop, Vector2 size) {
    return MakeRect(name, parent, {0.5f, 1}, {0.5f, 0.5f}, {x, -fromTop}, size);
}
RectTransform* FromBottom(const std::string& name, Transform* parent, float x, float fromBottom,
                          Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0}, {0.5f, 0.5f}, {x, fromBottom}, size);
}

Text* AddLabel(RectTransform* rt, const std::string& text, int fontSize, TextAnchor alignment,
               Color color = Palette::Text) {
    Text* label = AddText(rt, text, fontSize, alignment, true, color);
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    return label;
}

// A button drawn in one of the three styles, with an icon or a label on its face.
Button* MakeButton(RectTransform* rt, ButtonStyle style, IconKind icon, const std::string& label = "") {
    const Vector2 size = rt->sizeDelta();
    AddImage(rt, CanDraw() ? UiArt::Button(style, int(size.x), int(size.y)) : nullptr,
             CanDraw() ? Color::white() : UiArt::ButtonColor(style), true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    const Rect face = UiArt::ButtonFace(int(size.x), int(size.y));
    const float up = size.y / 2 - (face.y + face.height / 2);
    if (label.empty()) {
        const float px = face.height * 0.7f;
        AddImage(MakeRect("Icon", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, up}, {px, px}),
                 Icon(icon, int(px), UiArt::ButtonTextColor(style)));
    } else {
        Text* text =
            AddLabel(MakeRect("Label", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, up}, {face.width, face.height}),
                     label, 64, TextAnchor::MiddleCenter, UiArt::ButtonTextColor(style));
        text->shadow = !Palette::IsLight(UiArt::ButtonColor(style));
    }
    return button;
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
    auto* scene = root->AddComponent<Zest::GameScene>();

    // Top row: coins on the left, the caption in the middle, the best score on the right.
    AddImage(FromTop("imgCoin", canvas, -460, TopRowCenter, {CoinIconSize, CoinIconSize}),
             Icon(IconKind::Coin, int(CoinIconSize), Palette::Coins));
    scene->txtGem = AddLabel(FromTop("txtGem", canvas, -250, TopRowCenter, LabelSize), "0", 64,
                             TextAnchor::MiddleLeft, Palette::Coins);
    scene->txtLevelDesign2 = AddLabel(FromTop("txtLevelDesign2", canvas, 0, TopRowCenter, CaptionSize), "",
                                      72, TextAnchor::MiddleCenter);
    AddImage(FromTop("imgBest", canvas, 260, TopRowCenter, {CoinIconSize, CoinIconSize}),
             Icon(IconKind::Star, int(CoinIconSize), Palette::Coins));
    scene->txtBest = AddLabel(FromTop("txtBest", canvas, 400, TopRowCenter, {200, 110}), "0", 64,
                              TextAnchor::MiddleCenter);

    // Level progress between the two level numbers, under the caption.
    scene->txtCurrentLevel = AddLabel(FromTop("txtCurrentLevel", canvas, -330, KeyRowCenter, {120, 90}), "",
                                      48, TextAnchor::MiddleCenter);
    scene->txtNextLevel = AddLabel(FromTop("txtNextLevel", canvas, 330, KeyRowCenter, {120, 90}), "", 48,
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
        AddImage(slot, Icon(IconKind::Key, int(KeySlotSize), Palette::Disabled),
                 CanDraw() ? Color::white() : Palette::Disabled);
        RectTransform* lit = MakeFullScreen("Lit", slot);
        AddImage(lit, Icon(IconKind::Key, int(KeySlotSize), Palette::Coins),
                 CanDraw() ? Color::white() : Palette::Coins);
        scene->chestTreasureKeys.emplace_back(lit->gameObject());
    }
    RectTransform* flyingKey = MakeRect("chestTreasureKey", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                        {KeySlotSize * 3, KeySlotSize * 3});
    AddImage(flyingKey, Icon(IconKind::Key, int(KeySlotSize * 3), Palette::Coins));
    scene->chestTreasureKey = flyingKey->gameObject();

    // The praise banner and the effects no flow drives yet sit hidden over the board's top.
    scene->txtPerfect = AddLabel(FromTop("txtPerfect", canvas, 0, 420, {800, 140}), "", 96,
                                 TextAnchor::MiddleCenter, Palette::Coins);
    scene->txtMultiplyBestScore =
        AddLabel(FromTop("txtMultiplyBestScore", canvas, 400, TopRowCenter + 70, {200, 60}), "", 40,
                 TextAnchor::MiddleCenter);
    scene->txtMultiplyGem = AddLabel(FromTop("txtMultiplyGem", canvas, -250, TopRowCenter + 70, {200, 60}),
                                     "", 40, TextAnchor::MiddleCenter);
    RectTransform* roof = FromTop("stageProgressRoof", canvas, 0, 330, {500, 40});
    roof->gameObject()->SetActive(false);
    scene->stageProgressRoof = roof->gameObject();
    scene->imgStageProgress =
        AddImage(MakeFullScreen("imgStageProgress", roof), nullptr, Palette::VideoButton);
    scene->textStagePercent =
        AddLabel(MakeFullScreen("textStagePercent", roof), "0%", 32, TextAnchor::MiddleCenter);

    // Gain texts are copied from these; kept out of the live scene.
    for (auto [name, color, field] :
         {std::tuple{"txtFloatingNormal", Palette::Text, &scene->txtFloatingNormal},
          std::tuple{"txtFloatingMultiply", Palette::Coins, &scene->txtFloatingMultiply}}) {
        GameObject* tpl = GameObject::CreateTemplate(name);
        AddLabel(RectTransform::Create(name, tpl->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 90}),
                 "+0", 56, TextAnchor::MiddleCenter, color);
        *field = tpl;
    }

    // Bottom row: reset and skip while playing, settings and shop while waiting; never both pairs at once.
    scene->btnResetLevel = MakeButton(FromBottom("btnResetLevel", canvas, -RoundButtonOffsetX,
                                                 ButtonRowCenter, {RoundButtonSize, RoundButtonSize}),
                                      ButtonStyle::Secondary, IconKind::Reset);
    scene->btnSkip = MakeButton(FromBottom("btnSkip", canvas, RoundButtonOffsetX, ButtonRowCenter,
                                           {RoundButtonSize, RoundButtonSize}),
                                ButtonStyle::Video, IconKind::Skip);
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
    scene->winParticle = winParticle;

    root->SetActive(true);
    return scene;
}

Zest::StartScene* BuildStart() {
    GameObject* root = MakeRoot("StartScene", StartSortingOrder);
    RectTransform* container = MakeFullScreen("container", root->transform());
    // Between the settings and shop buttons; the rest of the overlay lets the drags through.
    RectTransform* reset =
        FromBottom("btnReset", container, 0, ButtonRowCenter, {RoundButtonSize, RoundButtonSize});
    auto* scene = root->AddComponent<Zest::StartScene>();
    scene->container = container->gameObject();
    scene->btnReset = MakeButton(reset, ButtonStyle::Primary, IconKind::Reset);
    root->SetActive(true);
    return scene;
}

Zest::TutorialController* BuildTutorial() {
    GameObject* root = MakeRoot("TutorialController", TutorialSortingOrder);
    RectTransform* container = MakeFullScreen("container", root->transform());
    AddLabel(FromTop("Title", container, 0, 420, {900, 120}), "Move the balls to sort them", 60,
             TextAnchor::MiddleCenter);
    RectTransform* hand =
        MakeRect("imgHand", container, {0.5f, 0.5f}, {0.5f, 1}, HandFrom, {HandSize, HandSize});
    AddImage(hand, Icon(IconKind::Hand, int(HandSize)));
    RectTransform* play = FromBottom("btnPlay", container, 0, ButtonRowCenter, PlayButtonSize);
    auto* tutorial = root->AddComponent<Zest::TutorialController>();
    tutorial->container = container->gameObject();
    tutorial->btnPlay = MakeButton(play, ButtonStyle::Primary, IconKind::Play, "Play");
    tutorial->imgHand = hand;
    tutorial->handFrom = HandFrom;
    tutorial->handTo = HandTo;
    root->SetActive(true);
    return tutorial;
}

Zest::LoseScene* BuildLose() {
    GameObject* root = MakeRoot("LoseScene", LoseSortingOrder);
    RectTransform* frame = MakeFullScreen("container", root->transform());
    auto* group = frame->gameObject()->AddComponent<CanvasGroup>();
    AddImage(MakeFullScreen("Backdrop", frame), nullptr, Palette::PanelBackdrop, true);
    RectTransform* panel = MakeRect("Panel", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, LosePanel);
    AddImage(panel, CanDraw() ? UiArt::Panel(int(LosePanel.x), int(LosePanel.y)) : nullptr,
             CanDraw() ? Color::white() : Palette::Panel, true);
    auto* scene = root->AddComponent<Zest::LoseScene>();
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
    screens.tutorial = BuildTutorial();
    screens.loseScene = BuildLose();
    if (game) {
        game->GameScene = screens.gameScene;
        game->StartScene = screens.startScene;
        game->LoseScene = screens.loseScene;
    }
    return screens;
}

}  // namespace app::scene
