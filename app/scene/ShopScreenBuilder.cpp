#include "app/scene/ShopScreenBuilder.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/art/BallSkins.h"
#include "app/art/Palette.h"
#include "app/art/ShopArt.h"
#include "app/art/UiArt.h"
#include "app/scene/FitHeight.h"
#include "app/scene/ShownImages.h"
#include "app/scene/Widgets.h"
#include "base/SharedInstances.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Outline.h"
#include "flow/GameController.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "shop/ShopTutorialController.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;
using art::IconKind;
using art::Palette;
using art::ShopArt;
using art::UiArt;

namespace {

constexpr float EntryRadius = 28;
constexpr float LockIconSize = 96;
constexpr Vector2 HomeButtonSize{140, 140};
constexpr float CoinIconSize = 80;
// 18 larger than an entry on each side. That fits the 24 between columns but reaches 4 over the
// entry above or below, as rows are only 14 apart; the frame is therefore added after the grid.
constexpr Vector2 PickFrameSize{ShopEntrySize.x + 36, ShopEntrySize.y + 36};
constexpr Color EntryBase = Palette::Lighten(Palette::Panel, 0.06f);
constexpr Color EntryOwned = Palette::Lighten(Palette::Panel, 0.16f);
constexpr Color EntryLockShade = Color(0, 0, 0, 0.45f);

// Shown under each skin; the entries with a social button show that instead.
constexpr std::array<const char*, art::BallSkins::SkinCount> SkinNames = {
    "Classic", "Pastel", "Neon",   "Candy",   "Planets", "Gems",
    "Faces",   "Fruits", "Sports", "Marbles", "Shapes",  "Numbers"};

// A drawn button with nothing on its face yet; the caller fills FaceRect.
Button* MakePlainButton(RectTransform* rt, ButtonStyle style) {
    // The fallback is the style's flat colour, so without a renderer the button still shows as a
    // box and takes presses.
    AddShownArt(rt, ShownButton(style), UiArt::ButtonColor(style), true);
    return rt->gameObject()->AddComponent<Button>();
}

// Places a label by its centre's distance from the face's centre and colours it to suit the
// button's style.
Text* FaceLabel(RectTransform* face, const std::string& name, float x, Vector2 size, const std::string& text,
                int fontSize, TextAnchor alignment, ButtonStyle style) {
    Text* label = AddLabel(MakeRect(name, face, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, size), text, fontSize,
                           alignment, UiArt::ButtonTextColor(style));
    // The shadow is kept for dark buttons; on a light one it is turned off.
    label->shadow = !Palette::IsLight(UiArt::ButtonColor(style));
    return label;
}

// Places a square icon by its centre's distance from the face's centre. The painter is moved on
// into the image, so each call needs one of its own.
void FaceIcon(RectTransform* face, const std::string& name, float x, float px, ShownPainter icon,
              Color fallback) {
    AddShownArt(MakeRect(name, face, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {px, px}), std::move(icon),
                fallback);
}

// One of the shop's own marks in one colour, square.
ShownPainter ShownMark(std::shared_ptr<Texture> (*paint)(int, Color), Color color) {
    // Captures the function pointer and colour by value, since the painter runs long after this
    // call has returned. Taking the smaller side keeps the mark square: a 90 by 76 box gives 76.
    return [paint, color](int width, int height) -> std::shared_ptr<Texture> {
        return CanDraw() ? paint(std::min(width, height), color) : nullptr;
    };
}

Zest::ShopItem* BuildEntry(int index, Transform* grid, Vector2 position) {
    RectTransform* entry = MakeRect("ShopItem" + std::to_string(index), grid, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    position, ShopEntrySize);
    Image* base = AddShownArt(entry, ShownRoundedBox(ShopEntrySize, EntryRadius, EntryBase), EntryBase, true);
    auto* button = entry->gameObject()->AddComponent<Button>();
    button->targetGraphic = base;
    auto* item = entry->gameObject()->AddComponent<Zest::ShopItem>();

    // The owned look: a lighter card whose outline marks the selected skin.
    RectTransform* unlock = MakeFullScreen("panelUnlock", entry);
    // Drawn white and tinted, so that the outline's copies show the outline colour itself.
    AddShownArt(unlock, ShownRoundedBox(ShopEntrySize, EntryRadius, Color::white()), EntryOwned, false,
                EntryOwned);
    auto* outline = unlock->gameObject()->AddComponent<Outline>();
    outline->effectColor = Palette::Coins;
    outline->effectDistance = {8, -8};
    outline->useGraphicAlpha = true;
    outline->SetEnabled(false);

    RectTransform* picture = FromTop("imgShopItem", entry, 0, ShopPictureCenter, ShopPictureSize);
    // Painted when the shop first shows it, at the size it is shown; the chest bonus paints it through the
    // same painter.
    item->imgShopItem = AddShownArt(picture, ShownSkinPicture(index), Palette::Classic[0]);

    const bool social = index == ShopFacebookItem || index == ShopInstagramItem;
    // Every skin's name; a social one's is under its button until the button's gift has unlocked it.
    const std::string name = index < int(SkinNames.size()) ? SkinNames[std::size_t(index)] : "";
    AddLabel(FromTop("txtName", entry, 0, ShopCaptionCenter, {ShopEntrySize.x - 20, 70}), name, 48,
             TextAnchor::MiddleCenter, Palette::Text);

    // The locked look over the picture: a shade and the lock.
    RectTransform* lock = MakeFullScreen("panelLock", entry);
    AddShownArt(lock, ShownRoundedBox(ShopEntrySize, EntryRadius, EntryLockShade), EntryLockShade);
    AddShownArt(FromTop("imgLock", lock, 0, ShopPictureCenter, {LockIconSize, LockIconSize}),
                ShownIcon(IconKind::Lock), Palette::Text);

    if (social) {
        // Over the shade, so it stays bright on a locked skin: the network's mark and what it gives. Part of
        // the locked look, so it goes with the lock.
        const bool facebook = index == ShopFacebookItem;
        const std::string name = facebook ? "btnFacebook" : "btnInstagram";
        RectTransform* rt = FromTop(name, lock, 0, ShopCaptionCenter, ShopSocialSize);
        Button* btn = MakePlainButton(rt, ButtonStyle::Secondary);
        RectTransform* face = FaceRect(name + "Face", rt);
        const float px = 76;
        const Color mark = Palette::SecondaryButtonText;
        FaceIcon(face, "imgMark", -72, px,
                 ShownMark(facebook ? &ShopArt::Facebook : &ShopArt::Instagram, mark), mark);
        FaceLabel(face, "txtFree", 40, {150, face->sizeDelta().y}, "Free", 48, TextAnchor::MiddleCenter,
                  ButtonStyle::Secondary);
        if (facebook)
            btn->onClick.Subscribe(item, [item] { item->HandleOnButton_FacebookClicked(); });
        else
            btn->onClick.Subscribe(item, [item] { item->HandleOnButton_InstagramClicked(); });
    }

    button->onClick.Subscribe(item, [item] { item->HandleOnButton_ShopItemClicked(); });
    item->panelUnlock = unlock->gameObject();
    item->panelLock = lock->gameObject();
    return item;
}

Zest::ShopManager* BuildShop() {
    Canvas* canvas = MakeCanvas("ShopScreen", ShopSortingOrder);
    GameObject* root = canvas->gameObject();
    // The shop's component gets its fields before it is created.
    root->SetActive(false);

    RectTransform* content = MakeFullScreen("content", root->transform());
    AddBackdrop(content);
    RectTransform* panel = MakeFullScreen("Panel", content);
    // Above the banner, so its buttons are never under it.
    panel->SetOffsetMin({ShopMargin, ShopMargin + ShopBannerRoom});
    panel->SetOffsetMax({-ShopMargin, -ShopMargin});
    Image* panelImage = AddImage(panel, nullptr, Palette::Panel, true);
    if (CanDraw()) {
        const UiArt::Sliced sliced = UiArt::SlicedPanel();
        panelImage->sprite = sliced.texture;
        panelImage->type = Image::Type::Sliced;
        panelImage->border = sliced.border;
        panelImage->color = Color::white();
    }

    auto* shop = Zest::SharedInstances::Make<Zest::ShopManager>(*root);

    // Top bar: home on the left, the title, the coins on the right.
    RectTransform* home = MakeRect("btnHome", panel, {0, 1}, {0.5f, 0.5f},
                                   {ShopTopBarCenter, -ShopTopBarCenter}, HomeButtonSize);
    shop->btnHome = MakePlainButton(home, ButtonStyle::Secondary);
    {
        RectTransform* face = FaceRect("btnHomeIcon", home);
        const float px = face->sizeDelta().y * 0.7f;
        face->SetSizeDelta({px, px});
        AddShownArt(face, ShownMark(&ShopArt::Home, Palette::SecondaryButtonText), Palette::Text);
    }
    AddLabel(FromTop("Title", panel, 0, ShopTopBarCenter, {400, 130}), "Shop", 88, TextAnchor::MiddleCenter,
             Palette::Text);
    AddShownArt(FromTop("imgCoin", panel, 250, ShopTopBarCenter, {CoinIconSize, CoinIconSize}),
                ShownIcon(IconKind::Coin, Palette::Coins), Palette::Coins);
    shop->txtMoney = AddLabel(FromTop("txtMoney", panel, 400, ShopTopBarCenter, {200, 110}), "0", 64,
                              TextAnchor::MiddleLeft, Palette::Coins);

    // The catalogue.
    const int count = art::BallSkins::SkinCount;
    const int rows = (count + ShopColumns - 1) / ShopColumns;
    const Vector2 pitch = ShopEntrySize + ShopEntrySpacing;
    RectTransform* grid =
        MakeRect("Catalogue", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                 {pitch.x * ShopColumns - ShopEntrySpacing.x, pitch.y * rows - ShopEntrySpacing.y});
    // Smaller where the screen leaves less room than the catalogue needs (a 16:9 screen over the banner).
    auto* fit = grid->gameObject()->AddComponent<FitHeight>();
    fit->target = grid;
    fit->clearTop = ShopGridClearTop;
    fit->clearBottom = ShopGridClearBottom;
    for (int i = 0; i < count; ++i) {
        const int col = i % ShopColumns, row = i / ShopColumns;
        const Vector2 at{(float(col) - (ShopColumns - 1) / 2.0f) * pitch.x,
                         ((rows - 1) / 2.0f - float(row)) * pitch.y};
        shop->shopItems.emplace_back(BuildEntry(i, grid, at));
    }

    // The draw's highlight, over the entries; it takes no presses.
    // In the catalogue, so it shrinks with it.
    RectTransform* pick = MakeRect("imgPickItem", grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, PickFrameSize);
    AddShownArt(
        pick, [](int width, int height) { return CanDraw() ? ShopArt::PickFrame(width, height) : nullptr; },
        Palette::Coins.WithAlpha(0.4f));
    pick->gameObject()->SetActive(false);
    shop->imgPickItem = pick;

    // Button row: the paid draw and the coins for a video.
    RectTransform* draw =
        FromBottom("btnUnlockRandom", panel, -ShopButtonOffsetX, ShopButtonRowCenter, ShopButtonSize);
    shop->btnUnlockRandom = MakePlainButton(draw, ButtonStyle::Primary);
    {
        RectTransform* face = FaceRect("btnUnlockRandomFace", draw);
        const float h = face->sizeDelta().y;
        FaceLabel(face, "txtUnlock", -112, {220, h}, "Unlock", 52, TextAnchor::MiddleRight,
                  ButtonStyle::Primary);
        FaceIcon(face, "imgCoin", 40, 64, ShownIcon(IconKind::Coin, Palette::Coins), Palette::Coins);
        shop->txtUnlockPrice = FaceLabel(face, "txtUnlockPrice", 145, {130, h}, "", 52,
                                         TextAnchor::MiddleLeft, ButtonStyle::Primary);
    }
    RectTransform* video =
        FromBottom("btnWatchRewardedVideo", panel, ShopButtonOffsetX, ShopButtonRowCenter, ShopButtonSize);
    shop->btnWatchRewardedVideo = MakePlainButton(video, ButtonStyle::Video);
    {
        RectTransform* face = FaceRect("btnWatchRewardedVideoFace", video);
        const float h = face->sizeDelta().y;
        FaceIcon(face, "imgPlay", -130, 72, ShownIcon(IconKind::Play, Palette::VideoButtonMark),
                 Palette::VideoButtonMark);
        shop->txtRewardedVideoAmount = FaceLabel(face, "txtRewardedVideoAmount", 10, {200, h}, "", 58,
                                                 TextAnchor::MiddleCenter, ButtonStyle::Video);
        FaceIcon(face, "imgCoin", 150, 64, ShownIcon(IconKind::Coin, Palette::Coins), Palette::Coins);
    }

    shop->content = content;
    // The content waits hidden (the shop parks it so on its start anyway): its art is painted when the
    // shop first opens, not now.
    content->gameObject()->SetActive(false);
    root->SetActive(true);
    return shop;
}

Zest::ShopTutorialController* BuildOffer() {
    Popup popup = MakePopup("ShopTutorial", ShopOfferSortingOrder, ShopOfferPanel);
    Transform* panel = popup.panel;
    auto* offer = Zest::SharedInstances::Make<Zest::ShopTutorialController>(*popup.root);

    AddLabel(FromTop("Title", panel, 0, 100, {780, 120}), "New skin!", 84, TextAnchor::MiddleCenter,
             Palette::Text);
    AddText(FromTop("Message", panel, 0, 205, {780, 80}), "Watch a video to unlock it", 48,
            TextAnchor::MiddleCenter, false, Palette::Text);

    // Behind the picture, centred where the picture settles after the unlock.
    RectTransform* rays =
        MakeRect("unlockSuccessParticle", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 800});
    AddShownArt(rays, ShownSquare(&ShopArt::Rays), Palette::Coins.WithAlpha(0.3f));
    offer->unlockSuccessParticle = rays->gameObject();

    RectTransform* promo = MakeRect("imgPromoShop", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, ShopOfferPictureY},
                                    ShopOfferPictureSize);
    for (int i = 0; i < art::BallSkins::SkinCount; ++i) {
        RectTransform* picture = MakeFullScreen("Skin" + std::to_string(i), promo);
        // Only the offered skin is ever shown.
        picture->gameObject()->SetActive(false);
        AddShownArt(picture, ShownSkinPicture(i), Palette::Classic[0]);
        offer->shopItems.emplace_back(picture->gameObject());
    }
    offer->imgPromoShop = promo;

    RectTransform* video =
        FromTop("btnUnlockRewardVideo", panel, 0, ShopOfferVideoCenter, ShopOfferVideoSize);
    offer->btnUnlockRewardVideo = MakePlainButton(video, ButtonStyle::Video);
    {
        RectTransform* face = FaceRect("btnUnlockRewardVideoFace", video);
        const float h = face->sizeDelta().y;
        FaceIcon(face, "imgPlay", -150, 84, ShownIcon(IconKind::Play, Palette::VideoButtonMark),
                 Palette::VideoButtonMark);
        FaceLabel(face, "txtUnlock", 40, {300, h}, "Unlock", 66, TextAnchor::MiddleCenter,
                  ButtonStyle::Video);
    }
    {
        RectTransform* rt = FromTop("btnNoThanks", panel, 0, ShopOfferNoThanksCenter, ShopOfferNoThanksSize);
        offer->btnNoThanks = MakePlainButton(rt, ButtonStyle::Secondary);
        RectTransform* face = FaceRect("btnNoThanksLabel", rt);
        FaceLabel(face, "txtNoThanks", 0, face->sizeDelta(), "No, thanks", 52, TextAnchor::MiddleCenter,
                  ButtonStyle::Secondary);
    }
    offer->btnNoThanks->gameObject()->SetActive(false);

    offer->container = popup.container;
    popup.root->SetActive(true);
    return offer;
}

}  // namespace

ShopScreens BuildShopScreens(Zest::GameController* game) {
    Engine::Current().GetService<EventSystem>();
    ShopScreens built;
    built.shop = BuildShop();
    built.offer = BuildOffer();
    if (game) game->Shop = built.shop;
    return built;
}

}  // namespace app::scene
