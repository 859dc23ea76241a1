#include "app/scene/SettingsScreenBuilder.h"

#include <cairo.h>

#include <algorithm>
#include <string>

#include "app/art/ArtCache.h"
#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/ColourMarksSwitch.h"
#include "app/scene/ShownImages.h"
#include "app/scene/SoundIcon.h"
#include "app/scene/Widgets.h"
#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "kit/SoundController.h"
#include "kit/Switch.h"
#include "popups/NoAdsPanel.h"
#include "popups/PopupContainer.h"
#include "screens/IconNoticeMoney.h"
#include "screens/PauseScene.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;
using art::IconKind;
using art::Palette;
using art::UiArt;

namespace {

// Reference units (1080 wide). Rows and buttons are placed by their centre's distance from the panel's
// top; every control is at least 140 tall so that a thumb hits it.
constexpr Vector2 SettingsPanel{900, 1500};
constexpr float TitleCenter = 110;
constexpr Vector2 TitleSize{800, 140};
constexpr Vector2 RowSize{800, 170};
constexpr float SoundRowCenter = 300;
constexpr float VibrationRowCenter = 500;
constexpr float MarksRowCenter = 700;
constexpr Vector2 RateSize{800, 160};
constexpr float RateCenter = 900;
constexpr Vector2 SocialSize{390, 160};
constexpr float SocialCenter = 1100;
constexpr float SocialOffsetX = 205;
constexpr Vector2 ResumeSize{600, 170};
constexpr float ResumeCenter = 1330;

// Inside a switch row: the icon and label on the left, the track on the right.
constexpr float RowIconSize = 100;
// Offsets are from the row's centre. The icon covers -360 to -260, the label -240 to 100 and the
// track 140 to 360, so 40 stays free at either end of the row.
constexpr float RowIconX = -310;
constexpr Vector2 RowLabelSize{340, 120};
constexpr float RowLabelX = -70;
constexpr Vector2 TrackSize{220, 120};
constexpr float TrackX = 250;
constexpr float KnobSize = 100;
// At 50 from the centre the knob's edge reaches 100 of the track's half width of 110. The 10 left
// over equals the space above and below the knob, so it sits evenly in the round end.
constexpr float KnobTravel = 50;

constexpr Vector2 NoticePanel{860, 640};
constexpr Vector2 CloseSize{500, 160};

constexpr Vector2 BadgeSize{84, 84};

// The switch's knob: a white disc with a soft shadow under it.
// Painted at the shown size, the shadow's offsets in step with it.
std::shared_ptr<Texture> Knob(int px) {
    // The pixel size is the only input that changes the drawing, so it is all the key needs
    // besides the name.
    return Art("settings knob " + std::to_string(px), [px] {
        return Texture::FromCairo(px, px, [px](cairo_t* cr) {
            // Pixels per reference unit: a knob shown at 150 px has a unit of 1.5. At 100 px the
            // shadow's centre is at 53 with radius 46, so it ends at 99, just inside the texture;
            // a larger offset would be cut off.
            const float c = px / 2.0f, unit = float(px) / KnobSize;
            CairoArt::Circle(cr, {c, c + 3 * unit}, c - 4 * unit);
            CairoArt::Fill(cr, Palette::ButtonShadow);
            CairoArt::Circle(cr, {c, c}, c - 6 * unit);
            CairoArt::Fill(cr, Color::white());
        });
    });
}

// Builds one row and returns its switch, with the knob, track and colours already set. The button
// and the switch sit on the row's own object, whose box is the part that takes presses.
Zest::Switch* MakeSwitchRow(const std::string& name, Transform* panel, float fromTop, IconKind icon,
                            const std::string& label) {
    RectTransform* row = FromTop(name, panel, 0, fromTop, RowSize);
    // The whole row flips the switch: a larger target than the track alone.
    AddShownArt(row, ShownRoundedBox(RowSize, 28, Palette::Lighten(Palette::Panel, 0.08f)),
                Palette::Lighten(Palette::Panel, 0.08f), true);
    row->gameObject()->AddComponent<Button>();

    AddShownArt(MakeRect("Icon", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {RowIconX, 0}, {RowIconSize, RowIconSize}),
                ShownIcon(icon), Color::white());
    AddLabel(MakeRect("Label", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {RowLabelX, 0}, RowLabelSize), label, 62,
             TextAnchor::MiddleLeft, Palette::Text);

    RectTransform* track = MakeRect("Track", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {TrackX, 0}, TrackSize);
    // Drawn white: the switch tints it.
    Image* trackImage = AddShownArt(track, ShownRoundedBox(TrackSize, TrackSize.y / 2, Color::white()),
                                    Palette::VideoButton, false, Palette::VideoButton);
    // The knob starts at the on position and the track in the on colour, so a new row looks
    // switched on until its switch says otherwise.
    RectTransform* knob =
        MakeRect("Knob", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {KnobTravel, 0}, {KnobSize, KnobSize});
    AddShownArt(
        knob, [](int width, int height) { return Knob(std::min(width, height)); }, Color::white());

    // Both positions are measured from the track's centre, where the knob is anchored, so they
    // must stay in step with KnobTravel and not with the row's layout.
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
    return Zest::SharedInstances::Make<Zest::SoundController>(*GameObject::Create("SoundController"));
}

Zest::PauseScene* BuildPauseScene() {
    Popup popup = MakePopup("PauseScene", SettingsSortingOrder, SettingsPanel);
    Transform* panel = popup.panel;

    AddLabel(FromTop("Title", panel, 0, TitleCenter, TitleSize), "Settings", 88, TextAnchor::MiddleCenter,
             Palette::Text);
    Zest::Switch* sound = MakeSwitchRow("switchSound", panel, SoundRowCenter, IconKind::SoundOn, "Sound");
    auto* soundIcon = sound->gameObject()->AddComponent<SoundIcon>();
    soundIcon->toggle = sound;
    soundIcon->icon = sound->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
    Zest::Switch* vibration =
        MakeSwitchRow("switchVibration", panel, VibrationRowCenter, IconKind::Vibration, "Vibration");
    // Free for everyone: a numeral on every ball of every skin.
    Zest::Switch* marks =
        MakeSwitchRow("switchColourMarks", panel, MarksRowCenter, IconKind::Hint, "Numbers");
    marks->gameObject()->AddComponent<ColourMarksSwitch>()->toggle = marks;

    RectTransform* rate = FromTop("btnRate", panel, 0, RateCenter, RateSize);
    Button* btnRate = MakeTextButton("btnRate", rate, ButtonStyle::Secondary, "Rate us", 60);
    // The star sits left of the centred label.
    AddShownArt(MakeRect("Star", rate, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 6}, {90, 90}),
                ShownIcon(IconKind::Star, Palette::Coins), Color::white());

    Button* btnInstagram = MakeTextButton(
        "btnInstagram", FromTop("btnInstagram", panel, -SocialOffsetX, SocialCenter, SocialSize),
        ButtonStyle::Secondary, "Instagram", 52);
    Button* btnFacebook =
        MakeTextButton("btnFacebook", FromTop("btnFacebook", panel, SocialOffsetX, SocialCenter, SocialSize),
                       ButtonStyle::Secondary, "Facebook", 52);
    Button* btnResume = MakeTextButton("btnResume", FromTop("btnResume", panel, 0, ResumeCenter, ResumeSize),
                                       ButtonStyle::Primary, "Resume", 66);

    auto* screen = Zest::SharedInstances::Make<Zest::PauseScene>(*popup.root);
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
    Button* btnClose = MakeTextButton("btnClose", FromTop("btnClose", panel, 0, 510, CloseSize),
                                      ButtonStyle::Primary, "OK", 66);

    auto* notice = Zest::SharedInstances::Make<Zest::NoAdsPanel>(*popup.root);
    notice->container = popup.container;
    notice->btnClose = btnClose;
    popup.root->SetActive(true);
    return notice;
}

}  // namespace

SettingsScreens BuildSettingsScreens() {
    // The result is dropped: the call is there for the service itself, ahead of the first button.
    Engine::Current().GetService<EventSystem>();
    SettingsScreens built;
    built.soundController = BuildSoundController();
    built.pauseScene = BuildPauseScene();
    built.noAdsPanel = BuildNoAdsPanel();
    return built;
}

// The badge's centre lies 12 in from the parent's top right corner both ways. With a half size of
// 42 it overhangs the corner by 30.
Zest::IconNoticeMoney* BuildCoinBadge(Transform* parent) {
    RectTransform* rt = MakeRect("IconNoticeMoney", parent, {1, 1}, {0.5f, 0.5f}, {-12, -12}, BadgeSize);
    GameObject* go = rt->gameObject();
    // Held inactive while it is put together, so the badge component starts only once the group
    // and images are in place.
    go->SetActive(false);
    auto* group = go->AddComponent<CanvasGroup>();
    // A hint, not a control: presses go to the button under it.
    group->blocksRaycasts = false;
    // Starts fully transparent; nothing in this function raises it.
    group->alpha = 0;
    // Unlike the rows' icons, this one is painted right away at a fixed 84 px. The texture carries
    // its own colour, hence the white; without a renderer the plain image takes the coin colour
    // instead.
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
