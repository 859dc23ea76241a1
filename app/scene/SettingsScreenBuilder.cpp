#include "app/scene/SettingsScreenBuilder.h"

#include <cairo.h>

#include <string>

#include "app/art/ArtCache.h"
#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "screens/IconNoticeMoney.h"
#include "screens/NoAdsPanel.h"
#include "screens/PauseScene.h"
#include "screens/PopupContainer.h"
#include "screens/SoundController.h"
#include "screens/Switch.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;
using art::IconKind;
using art::Palette;
using art::UiArt;

namespace {

// Reference units (1080 wide). Rows and buttons are placed by their centre's distance from the panel's
// top; every control is at least 140 tall so that a thumb hits it.
constexpr Vector2 SettingsPanel{900, 1320};
constexpr float TitleCenter = 110;
constexpr Vector2 TitleSize{800, 140};
constexpr Vector2 RowSize{800, 170};
constexpr float SoundRowCenter = 300;
constexpr float VibrationRowCenter = 500;
constexpr Vector2 RateSize{800, 160};
constexpr float RateCenter = 720;
constexpr Vector2 SocialSize{390, 160};
constexpr float SocialCenter = 920;
constexpr float SocialOffsetX = 205;
constexpr Vector2 ResumeSize{600, 170};
constexpr float ResumeCenter = 1150;

// Inside a switch row: the icon and label on the left, the track on the right.
constexpr float RowIconSize = 100;
constexpr float RowIconX = -310;
constexpr Vector2 RowLabelSize{340, 120};
constexpr float RowLabelX = -70;
constexpr Vector2 TrackSize{220, 120};
constexpr float TrackX = 250;
constexpr float KnobSize = 100;
constexpr float KnobTravel = 50;

constexpr Vector2 NoticePanel{860, 640};
constexpr Vector2 CloseSize{500, 160};

constexpr Vector2 BadgeSize{84, 84};

bool CanDraw() {
    auto* renderer = Engine::Current().FindService<Renderer>();
    return renderer && renderer->initialized();
}

std::shared_ptr<Texture> Art(const std::string& key, const art::ArtCache::Maker& make) {
    return CanDraw() ? art::ArtCache::Fetch(key, make) : nullptr;
}

std::shared_ptr<Texture> RoundedBox(Vector2 size, float radius, Color color) {
    const std::string key = "settings box " + std::to_string(int(size.x)) + "x" +
                            std::to_string(int(size.y)) + " " + std::to_string(int(radius)) + " " +
                            std::to_string(int(color.r * 255)) + "," + std::to_string(int(color.g * 255)) +
                            "," + std::to_string(int(color.b * 255));
    return Art(key, [=] {
        return Texture::FromCairo(int(size.x), int(size.y), [=](cairo_t* cr) {
            CairoArt::RoundedRectangle(cr, {0, 0, size.x, size.y}, radius);
            CairoArt::Fill(cr, color);
        });
    });
}

// The switch's knob: a white disc with a soft shadow under it.
std::shared_ptr<Texture> Knob() {
    return Art("settings knob", [] {
        const int px = int(KnobSize);
        return Texture::FromCairo(px, px, [px](cairo_t* cr) {
            const float c = px / 2.0f;
            CairoArt::Circle(cr, {c, c + 3}, c - 4);
            CairoArt::Fill(cr, Palette::ButtonShadow);
            CairoArt::Circle(cr, {c, c}, c - 6);
            CairoArt::Fill(cr, Color::white());
        });
    });
}

std::shared_ptr<Texture> Icon(IconKind kind, int px, Color color = Palette::Text) {
    return CanDraw() ? UiArt::Icon(kind, px, color) : nullptr;
}

// A one-line label: it never wraps, so its rendered size is the text's own.
Text* AddLabel(RectTransform* rt, const std::string& text, int fontSize, TextAnchor alignment, Color color) {
    Text* label = AddText(rt, text, fontSize, alignment, true, color);
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    return label;
}

// A rectangle centred `fromTop` units below the top edge of its parent.
RectTransform* FromTop(const std::string& name, Transform* parent, float x, float fromTop, Vector2 size) {
    return MakeRect(name, parent, {0.5f, 1}, {0.5f, 0.5f}, {x, -fromTop}, size);
}

// The label's rectangle covers the button's face, which sits above the button's lower edge.
RectTransform* FaceRect(const std::string& name, RectTransform* button) {
    const Vector2 size = button->sizeDelta();
    const Rect face = UiArt::ButtonFace(int(size.x), int(size.y));
    const float up = size.y / 2 - (face.y + face.height / 2);
    return MakeRect(name, button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, up}, {face.width, face.height});
}

Button* MakeButton(const std::string& name, RectTransform* rt, ButtonStyle style, const std::string& label,
                   int fontSize) {
    const Vector2 size = rt->sizeDelta();
    AddImage(rt, CanDraw() ? UiArt::Button(style, int(size.x), int(size.y)) : nullptr,
             CanDraw() ? Color::white() : UiArt::ButtonColor(style), true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    Text* text = AddLabel(FaceRect(name + "Label", rt), label, fontSize, TextAnchor::MiddleCenter,
                          UiArt::ButtonTextColor(style));
    // Dark text on a light face reads better without a shadow.
    text->shadow = !Palette::IsLight(UiArt::ButtonColor(style));
    return button;
}

// A full-screen canvas of its own with a dark backdrop that takes every press, and the frame that fades.
struct Popup {
    GameObject* root;
    Zest::PopupContainer* container;
    RectTransform* panel;
};

Popup MakePopup(const std::string& name, int sortingOrder, Vector2 panelSize) {
    Canvas* canvas = MakeCanvas(name, sortingOrder);
    GameObject* root = canvas->gameObject();
    // Components get their fields before they are created.
    root->SetActive(false);
    RectTransform* frame = MakeFullScreen("Frame", root->transform());
    auto* group = frame->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    frame->gameObject()->SetActive(false);
    AddImage(MakeFullScreen("Backdrop", frame), nullptr, Palette::PanelBackdrop, true);
    RectTransform* panel = MakeRect("Panel", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, panelSize);
    AddImage(panel, CanDraw() ? UiArt::Panel(int(panelSize.x), int(panelSize.y)) : nullptr,
             CanDraw() ? Color::white() : Palette::Panel, true);
    auto* container = root->AddComponent<Zest::PopupContainer>();
    container->cvGroup = group;
    return {root, container, panel};
}

Zest::Switch* MakeSwitchRow(const std::string& name, Transform* panel, float fromTop, IconKind icon,
                            const std::string& label) {
    RectTransform* row = FromTop(name, panel, 0, fromTop, RowSize);
    // The whole row flips the switch: a larger target than the track alone.
    AddImage(row, RoundedBox(RowSize, 28, Palette::Lighten(Palette::Panel, 0.08f)),
             CanDraw() ? Color::white() : Palette::Lighten(Palette::Panel, 0.08f), true);
    row->gameObject()->AddComponent<Button>();

    AddImage(MakeRect("Icon", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {RowIconX, 0}, {RowIconSize, RowIconSize}),
             Icon(icon, int(RowIconSize)));
    AddLabel(MakeRect("Label", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {RowLabelX, 0}, RowLabelSize), label, 62,
             TextAnchor::MiddleLeft, Palette::Text);

    RectTransform* track = MakeRect("Track", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {TrackX, 0}, TrackSize);
    Image* trackImage =
        AddImage(track, RoundedBox(TrackSize, TrackSize.y / 2, Color::white()), Palette::VideoButton);
    RectTransform* knob =
        MakeRect("Knob", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {KnobTravel, 0}, {KnobSize, KnobSize});
    AddImage(knob, Knob(), Color::white());

    auto* sw = row->gameObject()->AddComponent<Zest::Switch>();
    sw->imgCheckmark = knob;
    sw->imgBackground = trackImage;
    sw->bgColorOn = Palette::VideoButton;
    sw->bgColorOff = Palette::Disabled;
    sw->onPosX = KnobTravel;
    sw->offPosX = -KnobTravel;
    return sw;
}

Zest::SoundController* BuildSoundController() {
    return GameObject::Create("SoundController")->AddComponent<Zest::SoundController>();
}

Zest::PauseScene* BuildPauseScene() {
    Popup popup = MakePopup("PauseScene", SettingsSortingOrder, SettingsPanel);
    Transform* panel = popup.panel;

    AddLabel(FromTop("Title", panel, 0, TitleCenter, TitleSize), "Settings", 88, TextAnchor::MiddleCenter,
             Palette::Text);
    Zest::Switch* sound = MakeSwitchRow("switchSound", panel, SoundRowCenter, IconKind::SoundOn, "Sound");
    Zest::Switch* vibration =
        MakeSwitchRow("switchVibration", panel, VibrationRowCenter, IconKind::Vibration, "Vibration");

    RectTransform* rate = FromTop("btnRate", panel, 0, RateCenter, RateSize);
    Button* btnRate = MakeButton("btnRate", rate, ButtonStyle::Secondary, "Rate us", 60);
    // The star sits left of the centred label.
    AddImage(MakeRect("Star", rate, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 6}, {90, 90}),
             Icon(IconKind::Star, 90, Palette::Coins));

    Button* btnInstagram =
        MakeButton("btnInstagram", FromTop("btnInstagram", panel, -SocialOffsetX, SocialCenter, SocialSize),
                   ButtonStyle::Secondary, "Instagram", 52);
    Button* btnFacebook =
        MakeButton("btnFacebook", FromTop("btnFacebook", panel, SocialOffsetX, SocialCenter, SocialSize),
                   ButtonStyle::Secondary, "Facebook", 52);
    Button* btnResume = MakeButton("btnResume", FromTop("btnResume", panel, 0, ResumeCenter, ResumeSize),
                                   ButtonStyle::Primary, "Resume", 66);

    auto* screen = popup.root->AddComponent<Zest::PauseScene>();
    screen->container = popup.container;
    screen->btnRate = btnRate;
    screen->btnResume = btnResume;
    screen->btnInstagram = btnInstagram;
    screen->btnFacebook = btnFacebook;
    screen->switchSound = sound;
    screen->switchVibration = vibration;
    popup.root->SetActive(true);
    return screen;
}

Zest::NoAdsPanel* BuildNoAdsPanel() {
    Popup popup = MakePopup("NoAdsPanel", NoAdsSortingOrder, NoticePanel);
    Transform* panel = popup.panel;
    AddLabel(FromTop("Title", panel, 0, 100, {760, 120}), "No video", 80, TextAnchor::MiddleCenter,
             Palette::Text);
    AddText(FromTop("Message", panel, 0, 265, {760, 190}),
            "No video is ready right now.\nPlease try again soon.", 48, TextAnchor::MiddleCenter, false,
            Palette::Text);
    Button* btnClose =
        MakeButton("btnClose", FromTop("btnClose", panel, 0, 510, CloseSize), ButtonStyle::Primary, "OK", 66);

    auto* notice = popup.root->AddComponent<Zest::NoAdsPanel>();
    notice->container = popup.container;
    notice->btnClose = btnClose;
    popup.root->SetActive(true);
    return notice;
}

}  // namespace

SettingsScreens BuildSettingsScreens() {
    Engine::Current().GetService<EventSystem>();
    SettingsScreens built;
    built.soundController = BuildSoundController();
    built.pauseScene = BuildPauseScene();
    built.noAdsPanel = BuildNoAdsPanel();
    return built;
}

Zest::IconNoticeMoney* BuildCoinBadge(Transform* parent) {
    RectTransform* rt = MakeRect("IconNoticeMoney", parent, {1, 1}, {0.5f, 0.5f}, {-12, -12}, BadgeSize);
    GameObject* go = rt->gameObject();
    go->SetActive(false);
    auto* group = go->AddComponent<CanvasGroup>();
    // A hint, not a control: presses go to the button under it.
    group->blocksRaycasts = false;
    group->alpha = 0;
    AddImage(rt, Icon(IconKind::Coin, int(BadgeSize.x), Palette::Coins),
             CanDraw() ? Color::white() : Palette::Coins);
    // A red dot that says "something to do here".
    AddImage(MakeRect("Dot", rt, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {30, 30}),
             RoundedBox({30, 30}, 15, Palette::Classic[0]), CanDraw() ? Color::white() : Palette::Classic[0]);
    auto* badge = go->AddComponent<Zest::IconNoticeMoney>();
    go->SetActive(true);
    return badge;
}

}  // namespace app::scene
