#include "app/scene/WinScreenBuilder.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/ChestScreenBuilder.h"
#include "app/scene/CoinFlightBuilder.h"
#include "app/scene/CrossPromoViewBuilder.h"
#include "app/scene/ShownImages.h"
#include "app/scene/Widgets.h"
#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "flow/GameController.h"
#include "popups/PopupContainer.h"
#include "rules/GameRules.h"
#include "screens/WinScene.h"
#include "zest/crosspromo/canvas/CrossPromoButton.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;
using art::IconKind;
using art::Palette;

namespace {

constexpr float StarSize = 170;
constexpr float StarSpacing = 230;
constexpr float ExtrasIcon = 150;
constexpr Vector2 ProgressBar{520, 46};
constexpr float CoinIcon = 96;
constexpr Vector2 PromoButton{560, 280};

// A round face in the coins' yellow: shown when there is nothing left to promote.
std::shared_ptr<Texture> Smile(int px) {
    // The pixel size is part of the key, so each size gets a cached drawing of its own.
    return Art("win smile " + std::to_string(px), [px] {
        return Texture::FromCairo(px, px, [px](cairo_t* cr) {
            const float c = px / 2.0f;
            // The darker disc sits slightly lower and shows as a rim under the face. At 200 pixels
            // its centre is at y = 106 and its radius 92, so it ends at 198, just inside the
            // texture.
            CairoArt::Circle(cr, {c, c + px * 0.03f}, c * 0.92f);
            CairoArt::Fill(cr, Palette::CoinsShade);
            CairoArt::Circle(cr, {c, c}, c * 0.9f);
            CairoArt::Fill(cr, Palette::Coins);
            // The two eyes mirror each other about the centre line; y grows downwards here, so
            // 0.75 of `c` lies above the middle.
            for (float side : {-1.0f, 1.0f}) {
                CairoArt::Circle(cr, {c + side * c * 0.32f, c * 0.75f}, c * 0.11f);
                CairoArt::Fill(cr, Palette::Dark);
            }
            // With y pointing down, the sweep from 27 to 153 degrees passes through the bottom of
            // the circle, which turns the mouth up at its ends.
            cairo_arc(cr, c, c * 1.02f, c * 0.5f, 0.15 * M_PI, 0.85 * M_PI);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            CairoArt::Stroke(cr, Palette::Dark, c * 0.12f);
        });
    });
}

// A gift box: the coins' yellow with a red ribbon and bow.
std::shared_ptr<Texture> Gift(int px) {
    return Art("win gift " + std::to_string(px), [px] {
        return Texture::FromCairo(px, px, [px](cairo_t* cr) {
            const float s = float(px);
            const Color ribbon = Palette::Classic[0];
            CairoArt::RoundedRectangle(cr, {s * 0.14f, s * 0.42f, s * 0.72f, s * 0.5f}, s * 0.05f);
            CairoArt::Fill(cr, Palette::CoinsShade);
            // The lid is painted after the box and overlaps its top, from 0.3 to 0.46 against a
            // box that starts at 0.42, so no gap shows between them. It also stands out by 0.06 on
            // either side.
            CairoArt::RoundedRectangle(cr, {s * 0.08f, s * 0.3f, s * 0.84f, s * 0.16f}, s * 0.04f);
            CairoArt::Fill(cr, Palette::Coins);
            // The ribbon runs from the top of the lid at 0.3 to the bottom of the box at 0.92, so
            // it must be painted after both.
            cairo_rectangle(cr, s * 0.44f, s * 0.3f, s * 0.12f, s * 0.62f);
            CairoArt::Fill(cr, ribbon);
            // Each loop's centre lies one radius from the middle, so the two loops of the bow meet
            // there.
            for (float side : {-1.0f, 1.0f}) {
                cairo_save(cr);
                cairo_translate(cr, s * 0.5f + side * s * 0.13f, s * 0.22f);
                cairo_scale(cr, 1.0, 0.6);
                cairo_arc(cr, 0, 0, s * 0.13f, 0, 2 * M_PI);
                // The scale is undone before the stroke: the path keeps its flattened shape, while
                // the line keeps an even width all round.
                cairo_restore(cr);
                CairoArt::Stroke(cr, ribbon, s * 0.06f);
            }
        });
    });
}

}  // namespace

CoinsHeld BuildCoinsHeld(Transform* panel) {
    RectTransform* coins = FromTop("Coins", panel, 0, WinCoinsCenter, {420, 120});
    AddShownArt(coins, ShownRoundedBox({420, 120}, 60, Palette::Darken(Palette::Panel, 0.25f)),
                Palette::Darken(Palette::Panel, 0.25f));
    RectTransform* coinIcon =
        MakeRect("imgCoin", coins, {0.5f, 0.5f}, {0.5f, 0.5f}, {-135, 0}, {CoinIcon, CoinIcon});
    AddShownArt(coinIcon, ShownIcon(IconKind::Coin, Palette::Coins), Palette::Coins);
    Text* counter =
        AddLabel(MakeRect("txtCurrentMoney", coins, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {260, 110}), "0", 66,
                 TextAnchor::MiddleCenter, Palette::Coins);
    return {counter, coinIcon};
}

Text* BuildRewardRow(Transform* panel, const char* name, const char* amountName, float fromTop,
                     const std::string& amount) {
    RectTransform* row = FromTop(name, panel, 0, fromTop, {420, 130});
    AddShownArt(MakeRect("imgCoin", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {-110, 0}, {CoinIcon, CoinIcon}),
                ShownIcon(IconKind::Coin, Palette::Coins), Palette::Coins);
    return AddLabel(MakeRect(amountName, row, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {220, 110}), amount, 72,
                    TextAnchor::MiddleCenter, Palette::Coins);
}

VideoRewardButton BuildVideoRewardButton(Transform* panel, const char* name, const char* amountName,
                                         float fromTop) {
    RectTransform* watch = FromTop(name, panel, 0, fromTop, WinVideoButtonSize);
    Button* button = MakeIconButton(name, watch, ButtonStyle::Video, IconKind::Play);
    RectTransform* watchFace = FaceRect("Face", watch);
    // The play mark sits in the middle of the face; it goes to the left end, before the amount.
    RectTransform* playMark = RectTransform::Of(watch->GetChild(0)->gameObject());
    playMark->SetAnchoredPosition({-250, playMark->anchoredPosition().y});
    AddShownArt(MakeRect("imgCoin", watchFace, {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, 0}, {CoinIcon, CoinIcon}),
                ShownIcon(IconKind::Coin, Palette::Coins), Palette::Coins);
    Text* amount = AddLabel(MakeRect(amountName, watchFace, {0.5f, 0.5f}, {0.5f, 0.5f}, {110, 0}, {240, 120}),
                            "", 80, TextAnchor::MiddleCenter, Palette::Text);
    RectTransform* badge = MakeRect("Multiply", watch, {1, 1}, {0.5f, 0.5f}, {-30, -10}, {150, 90});
    AddShownArt(badge, ShownRoundedBox({150, 90}, 45, Palette::Classic[0]), Palette::Classic[0]);
    Text* multiply =
        AddLabel(MakeFullScreen("txtRewardMultiply", badge), "", 52, TextAnchor::MiddleCenter, Palette::Text);
    return {button, amount, multiply};
}

Zest::WinScene* BuildWinScreen(Zest::GameController* game) {
    Popup popup = MakePopup("WinScene", WinSortingOrder, WinPanel);
    Transform* panel = popup.panel;
    Transform* frame = panel->parent();

    // The coins held: the coin flights land on its icon.
    const CoinsHeld held = BuildCoinsHeld(panel);
    Text* txtCurrentMoney = held.counter;
    Transform* coinIcon = held.coinIcon;

    Text* cheering = AddLabel(FromTop("TxtCheering", panel, 0, WinCheeringCenter, {860, 150}), "", 110,
                              TextAnchor::MiddleCenter, Palette::Coins);

    // Three star places, dim, with the earned stars over them.
    std::vector<Handle<GameObject>> stars;
    for (int i = 0; i < 3; ++i) {
        const float x = (float(i) - 1) * StarSpacing;
        // The middle star sits a little higher and larger, as on a podium.
        const float size = i == 1 ? StarSize * 1.15f : StarSize;
        const float y = WinStarsCenter - (i == 1 ? 25.0f : 0.0f);
        RectTransform* place = FromTop("Star" + std::to_string(i), panel, x, y, {size, size});
        AddShownArt(place, ShownIcon(IconKind::StarEmpty, Palette::Disabled), Palette::Disabled);
        RectTransform* lit = MakeFullScreen("Lit", place);
        AddShownArt(lit, ShownIcon(IconKind::Star, Palette::Coins), Palette::Coins);
        lit->gameObject()->SetActive(false);
        stars.emplace_back(lit->gameObject());
    }

    // The extras row: the progress toward the next skin with its gift...
    RectTransform* gift = FromTop("iconGift", panel, 0, WinExtrasCenter, {860, 200});
    AddShownArt(MakeRect("imgGift", gift, {0.5f, 0.5f}, {0.5f, 0.5f}, {-330, 0}, {ExtrasIcon, ExtrasIcon}),
                ShownSquare(&Gift), Palette::Coins);
    AddLabel(MakeRect("Caption", gift, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 55}, {600, 70}), "Next skin", 48,
             TextAnchor::MiddleLeft, Palette::Text);
    RectTransform* bar = MakeRect("sliderProgress", gift, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -20}, ProgressBar);
    AddShownArt(bar, ShownRoundedBox(ProgressBar, ProgressBar.y / 2, Palette::Darken(Palette::Panel, 0.35f)),
                Palette::Darken(Palette::Panel, 0.35f));
    RectTransform* fill = MakeFullScreen("Fill", bar);
    AddShownArt(fill, ShownRoundedBox(ProgressBar, ProgressBar.y / 2, Palette::VideoButton),
                Palette::VideoButton);
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->interactable = false;
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 1;
    Text* percent = AddLabel(
        MakeRect("txtUnlockShopItemPercent", gift, {0.5f, 0.5f}, {0.5f, 0.5f}, {350, -20}, {150, 80}), "0%",
        48, TextAnchor::MiddleCenter, Palette::Text);
    gift->gameObject()->SetActive(false);

    // ...or the promotion button, swinging in...
    RectTransform* promo = FromTop("crossPromoButton", panel, 0, WinExtrasCenter, PromoButton);
    AddShownArt(promo, ShownRoundedBox(PromoButton, 28, Palette::Darken(Palette::Panel, 0.3f)),
                Palette::Darken(Palette::Panel, 0.3f), true);
    promo->gameObject()->AddComponent<Button>();
    Text* gameName = AddLabel(MakeRect("txtGameName", promo, {0.5f, 0}, {0.5f, 0}, {0, 16}, {520, 70}), "",
                              48, TextAnchor::MiddleCenter, Palette::Text);
    promo->gameObject()->SetActive(false);

    // ...or the smile, when there is nothing to promote.
    RectTransform* smile =
        FromTop("iconSmile", panel, 0, WinExtrasCenter, {ExtrasIcon * 1.3f, ExtrasIcon * 1.3f});
    AddShownArt(smile, ShownSquare(&Smile), Palette::Coins);
    smile->gameObject()->SetActive(false);

    // The plain reward: a coin and "+20".
    Text* perLevel = BuildRewardRow(panel, "PlainReward", "txtRewardPerLevel", WinPlainRewardCenter,
                                    "+" + std::to_string(Zest::GameRules::LevelCoins()));

    // The video reward: the play mark, a coin with the amount, and the multiplier badge on the corner.
    const VideoRewardButton video = BuildVideoRewardButton(
        panel, "btnWatchRewardVideo", "txtRewardByWatchReardedVideo", WinVideoButtonCenter);
    Button* btnWatch = video.button;
    Text* byVideo = video.amount;
    Text* multiply = video.multiply;

    // In the video's place when no video is ready.
    Button* btnRate =
        MakeTextButton("btnRate", FromTop("btnRate", panel, 0, WinVideoButtonCenter, WinVideoButtonSize),
                       ButtonStyle::Secondary, "Rate us", 70);
    btnRate->gameObject()->SetActive(false);

    // The decline: a plain text button, shown after a delay.
    RectTransform* noThanks = FromTop("btnNoThanks", panel, 0, WinNoThanksCenter, WinNoThanksSize);
    Button* btnNoThanks = noThanks->gameObject()->AddComponent<Button>();
    // The label takes the presses over the whole rectangle: a fully transparent image would take none.
    AddLabel(MakeFullScreen("Label", noThanks), "No, thanks", 58, TextAnchor::MiddleCenter,
             Palette::Lighten(Palette::Disabled, 0.35f))
        ->raycastTarget = true;
    noThanks->gameObject()->SetActive(false);

    Button* btnRetry = MakeTextButton("BtnRetry", FromTop("BtnRetry", panel, 0, WinRetryCenter, WinRetrySize),
                                      ButtonStyle::Secondary, "Replay", 56);

    auto* coinFlight = BuildMoneyRunningAnimation(frame, txtCurrentMoney, coinIcon);

    auto* screen = Zest::SharedInstances::Make<Zest::WinScene>(*popup.root);
    screen->container = popup.container;
    screen->btnNoThanks = btnNoThanks;
    screen->TxtCheering = cheering;
    screen->BtnRetry = btnRetry;
    screen->btnWatchRewardVideo = btnWatch;
    screen->btnRate = btnRate;
    screen->txtRewardPerLevel = perLevel;
    screen->txtRewardByWatchReardedVideo = byVideo;
    screen->txtRewardMultiply = multiply;
    screen->txtUnlockShopItemPercent = percent;
    screen->moneyRunAnim = coinFlight;
    screen->txtCurrentMoney = txtCurrentMoney;
    screen->chestTreasureTemplate = BuildChestScreenTemplate();
    screen->sliderProgress = slider;
    screen->iconGift = gift->gameObject();
    screen->iconSmile = smile->gameObject();
    auto* promoButton = promo->gameObject()->AddComponent<Zest::CrossPromo::Canvas::CrossPromoButton>();
    promoButton->txtGameName = gameName;
    promoButton->squareFormatVideo = BuildCrossPromoView(promo);
    screen->crossPromoButton = promoButton;
    screen->stars = std::move(stars);
    // The layout offers the replay: the screen itself leaves that button unbound.
    btnRetry->onClick.Subscribe(screen, [screen] { screen->HandleOnButton_RetryClicked(); });
    popup.root->SetActive(true);
    if (game) game->WinScene = screen;
    return screen;
}

}  // namespace app::scene
