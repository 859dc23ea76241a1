#include "app/scene/DailyScreensBuilder.h"

#include <cairo.h>

#include <memory>
#include <string>

#include "app/art/Palette.h"
#include "app/art/ShownArtCache.h"
#include "app/art/UiArt.h"
#include "app/scene/CoinFlightBuilder.h"
#include "app/scene/GameScreensBuilder.h"
#include "app/scene/ShownImages.h"
#include "app/scene/Widgets.h"
#include "app/scene/WinScreenBuilder.h"
#include "daily/DailyChallenge.h"
#include "daily/DailyWinScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "screens/GameScene.h"
#include "screens/StartScene.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;
using art::IconKind;
using art::Palette;
using art::UiArt;

namespace {

constexpr Vector2 ComeBackPanel{860, 820};
constexpr Vector2 DailyWinPanel{940, 1380};
// Left of the middle of the button row, where nothing shows while a level waits; the way back takes the
// skip's place at the right end, which the daily board has no use for.
constexpr float DailyButtonX = -UndoButtonOffsetX;
constexpr float BackButtonX = RoundButtonOffsetX;

// A wall calendar in one colour, as the other icons: two rings over a page whose header band is solid
// and whose days are cut out of it, in the unit square.
void PaintCalendar(cairo_t* cr, Color color) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    CairoArt::RoundedRectangle(cr, {0.12f, 0.2f, 0.76f, 0.7f}, 0.1f);
    CairoArt::RoundedRectangle(cr, {0.2f, 0.42f, 0.6f, 0.4f}, 0.04f);
    CairoArt::Fill(cr, color);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            cairo_rectangle(cr, 0.26 + col * 0.18, 0.48 + row * 0.17, 0.12, 0.11);
        }
    CairoArt::Fill(cr, color);
    for (float x : {0.3f, 0.62f}) CairoArt::RoundedRectangle(cr, {x, 0.1f, 0.08f, 0.2f}, 0.04f);
    CairoArt::Fill(cr, color);
}

ShownPainter ShownCalendar(Color color) {
    return [color](int width, int height) -> std::shared_ptr<Texture> {
        if (!CanDraw()) return nullptr;
        const int px = std::min(width, height);
        const std::string key = "shown calendar " + std::to_string(px) + " " +
                                std::to_string(int(color.r * 255)) + "," +
                                std::to_string(int(color.g * 255)) + "," + std::to_string(int(color.b * 255));
        return art::ShownArtCache::Fetch(key, [=] {
            return Texture::FromCairo(px, px, [=](cairo_t* cr) {
                cairo_scale(cr, px, px);
                PaintCalendar(cr, color);
            });
        });
    };
}

// A round button of the start screen's row with the calendar over the word "Daily", and a disc in its upper
// right corner for the streak.
Zest::DailyChallenge* BuildDailyButton(Zest::DailyChallenge* daily, Transform* overlay) {
    RectTransform* rt =
        FromBottom("btnDaily", overlay, DailyButtonX, ButtonRowCenter, {RoundButtonSize, RoundButtonSize});
    const ButtonStyle style = ButtonStyle::Secondary;
    AddShownArt(rt, ShownButton(style), UiArt::ButtonColor(style), true);
    daily->btnDaily = rt->gameObject()->AddComponent<Button>();
    RectTransform* face = FaceRect("Face", rt);
    const float faceHeight = face->sizeDelta().y;
    AddShownArt(MakeRect("imgCalendar", face, {0.5f, 1}, {0.5f, 1}, {0, -faceHeight * 0.08f},
                         {faceHeight * 0.55f, faceHeight * 0.55f}),
                ShownCalendar(UiArt::ButtonTextColor(style)), Color::white());
    AddLabel(
        MakeRect("Label", face, {0.5f, 0}, {0.5f, 0}, {0, faceHeight * 0.04f}, {face->sizeDelta().x, 44}),
        "Daily", 36, TextAnchor::MiddleCenter, UiArt::ButtonTextColor(style));
    RectTransform* badge = MakeRect("StreakBadge", rt, {1, 1}, {0.5f, 0.5f},
                                    {-VideoBadgeInset, -VideoBadgeInset}, {UndoCountSize, UndoCountSize});
    AddShownArt(badge,
                ShownRoundedBox({UndoCountSize, UndoCountSize}, UndoCountSize / 2, Palette::PrimaryButton),
                Palette::PrimaryButton);
    daily->txtStreak = AddLabel(MakeFullScreen("txtStreak", badge), "", 44, TextAnchor::MiddleCenter,
                                Palette::PrimaryButtonText);
    daily->txtStreak->shadow = false;
    daily->streakBadge = badge->gameObject();
    return daily;
}

void BuildComeBack(Zest::DailyChallenge* daily) {
    Popup popup = MakePopup("DailyComeBack", WinSortingOrder, ComeBackPanel);
    Transform* panel = popup.panel;
    AddShownArt(FromTop("imgCalendar", panel, 0, 150, {170, 170}), ShownCalendar(Palette::Coins),
                Palette::Coins);
    AddLabel(FromTop("Title", panel, 0, 310, {800, 120}), "Come back tomorrow", 64, TextAnchor::MiddleCenter,
             Palette::Coins);
    daily->txtTimeLeft =
        AddLabel(FromTop("txtTimeLeft", panel, 0, 430, {800, 90}), "", 54, TextAnchor::MiddleCenter);
    daily->txtComeBackStreak = AddLabel(FromTop("txtStreak", panel, 0, 530, {800, 90}), "", 50,
                                        TextAnchor::MiddleCenter, Palette::Lighten(Palette::Disabled, 0.35f));
    daily->btnComeBackClose = MakeTextButton("btnClose", FromTop("btnClose", panel, 0, 690, {400, 150}),
                                             ButtonStyle::Primary, "OK", 64);
    daily->comeBack = popup.container;
    popup.root->SetActive(true);
}

Zest::DailyWinScreen* BuildDailyWin() {
    Popup popup = MakePopup("DailyWinScreen", WinSortingOrder, DailyWinPanel);
    Transform* panel = popup.panel;
    auto* screen = popup.root->AddComponent<Zest::DailyWinScreen>();

    // The coins held, where the coins land.
    const CoinsHeld held = BuildCoinsHeld(panel);
    screen->txtCurrentMoney = held.counter;

    AddLabel(FromTop("Title", panel, 0, 245, {860, 140}), "Daily done!", 100, TextAnchor::MiddleCenter,
             Palette::Coins);
    AddShownArt(FromTop("imgCalendar", panel, 0, 440, {200, 200}), ShownCalendar(Palette::Text),
                Palette::Text);
    screen->txtStreak =
        AddLabel(FromTop("txtStreak", panel, 0, 620, {860, 100}), "", 64, TextAnchor::MiddleCenter);
    screen->txtBestStreak = AddLabel(FromTop("txtBestStreak", panel, 0, 710, {860, 80}), "", 48,
                                     TextAnchor::MiddleCenter, Palette::Lighten(Palette::Disabled, 0.35f));

    // The day's coins: a coin and "+75".
    screen->txtReward = BuildRewardRow(panel, "Reward", "txtReward", 850, "");

    // The doubling video, laid out as the level's, with "x2" on its corner.
    const VideoRewardButton video =
        BuildVideoRewardButton(panel, "btnWatchRewardVideo", "txtRewardByVideo", 1040);
    screen->btnWatchRewardVideo = video.button;
    screen->txtRewardByVideo = video.amount;
    video.multiply->text = "x2";

    screen->btnCollect = MakeTextButton("btnCollect", FromTop("btnCollect", panel, 0, 1240, {460, 150}),
                                        ButtonStyle::Primary, "Collect", 64);
    screen->btnCollect->gameObject()->SetActive(false);

    screen->moneyRunAnim =
        BuildMoneyRunningAnimation(panel->parent(), screen->txtCurrentMoney.get(), held.coinIcon);
    screen->container = popup.container;
    popup.root->SetActive(true);
    return screen;
}

}  // namespace

Zest::DailyChallenge* BuildDailyScreens(Zest::GameController* game) {
    GameObject* root = GameObject::Create("DailyChallenge");
    // Its fields are all set before it wakes.
    root->SetActive(false);
    auto* daily = root->AddComponent<Zest::DailyChallenge>();
    daily->game = game;
    if (game && game->StartScene) {
        Zest::StartScene* start = game->StartScene.get();
        if (start->container) BuildDailyButton(daily, start->container->transform());
        if (start->btnReset) daily->progressReset = start->btnReset->gameObject();
    }
    if (game && game->GameScene) {
        Transform* display = game->GameScene->transform();
        daily->btnBack = MakeIconButton("btnDailyBack",
                                        FromBottom("btnDailyBack", display, BackButtonX, ButtonRowCenter,
                                                   {RoundButtonSize, RoundButtonSize}),
                                        ButtonStyle::Secondary, IconKind::Close);
        daily->btnBack->gameObject()->SetActive(false);
    }
    BuildComeBack(daily);
    daily->winScreen = BuildDailyWin();
    root->SetActive(true);
    return daily;
}

}  // namespace app::scene
