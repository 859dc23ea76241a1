#include "app/scene/ChestScreenBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "app/art/ChestArt.h"
#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/CoinFlightBuilder.h"
#include "app/scene/ShownImages.h"
#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "screens/ChestTreasureController.h"
#include "screens/ChestTreasureItem.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;
using art::ChestArt;
using art::IconKind;
using art::Palette;
using art::UiArt;

namespace {

constexpr float TitleCenter = 80;
constexpr Vector2 TitleSize{900, 120};
constexpr float CoinsCenter = 190;
constexpr Vector2 CoinsRowSize{600, 100};
constexpr float CoinsIconSize = 90;
constexpr float BestRewardCenter = 320;
constexpr Vector2 BestRewardSize{760, 160};
constexpr float BestRewardPicture = 140;
// The keys and a line on what they do, in the place the video button takes once they are spent.
constexpr float KeysCenter = 1410;
constexpr Vector2 KeysRowSize{800, 260};
constexpr float KeysY = 65;
constexpr float KeysHintY = -70;
constexpr Vector2 KeysHintSize{760, 80};
constexpr float KeySize = 110;
constexpr float KeySpacing = 140;
constexpr float NoThanksCenter = 1625;
constexpr Vector2 NoThanksSize{500, 140};

// Inside a chest's cell, from its centre.
constexpr float OpenChestSize = 200;
constexpr Vector2 MoneyPillSize{220, 84};
constexpr float MoneyPillY = -78;
constexpr float MoneyCoinSize = 64;
constexpr float ShopPictureSize = 150;

constexpr Color CellColor = Palette::Lighten(Palette::Panel, 0.1f);
constexpr Color RowColor = Palette::Lighten(Palette::Panel, 0.06f);
constexpr Color PillColor = Color(0, 0, 0, 0.45f);

RectTransform* Centered(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
}

Zest::ChestTreasureItem* BuildChest(int index, Transform* grid, Vector2 at) {
    const Vector2 cell{ChestCellSize, ChestCellSize};
    RectTransform* rt = Centered("Chest" + std::to_string(index), grid, at, cell);
    AddShownArt(rt, ShownRoundedBox(cell, 36, CellColor), CellColor, true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    // An opened chest keeps its bright cell: it is done, not unavailable.
    button->disabledColor = Color::white();

    RectTransform* closed = Centered("go3D", rt, {0, 0}, {ChestClosedSize, ChestClosedSize});
    AddShownArt(closed, ShownSquare(&ChestArt::ClosedChest), ChestArt::Wood);

    RectTransform* burst = Centered("explotion", rt, {0, 0}, cell);
    AddShownArt(burst, ShownSquare(&ChestArt::Burst), Palette::Coins.WithAlpha(0.4f));
    AddShownArt(Centered("OpenChest", burst, {0, 12}, {OpenChestSize, OpenChestSize}),
                ShownSquare(&ChestArt::OpenChest), ChestArt::Wood);
    burst->gameObject()->SetActive(false);

    RectTransform* money = Centered("moneyGroup", rt, {0, MoneyPillY}, MoneyPillSize);
    AddShownArt(money, ShownRoundedBox(MoneyPillSize, MoneyPillSize.y / 2, Color::white()), PillColor, false,
                PillColor);
    AddShownArt(Centered("Coin", money, {-62, 0}, {MoneyCoinSize, MoneyCoinSize}),
                ShownIcon(IconKind::Coin, Palette::Coins), Palette::Coins);
    Text* amount = AddLabel(Centered("txtWinMoney", money, {28, 0}, {120, MoneyPillSize.y}), "0", 52,
                            TextAnchor::MiddleCenter, Palette::Coins);
    money->gameObject()->SetActive(false);

    RectTransform* item = Centered("shopItemGroup", rt, {0, 0}, cell);
    // The chest that holds a skin is given the skin's painter when it opens.
    Image* picture = AddShownArt(Centered("imgShopItem", item, {0, 22}, {ShopPictureSize, ShopPictureSize}),
                                 nullptr, Palette::Classic[0]);
    RectTransform* tag = Centered("New", item, {0, MoneyPillY}, MoneyPillSize);
    AddShownArt(tag, ShownRoundedBox(MoneyPillSize, MoneyPillSize.y / 2, Color::white()),
                Palette::VideoButton, false, Palette::VideoButton);
    AddLabel(MakeFullScreen("NewLabel", tag), "New!", 52, TextAnchor::MiddleCenter, Palette::Text);
    item->gameObject()->SetActive(false);

    auto* chest = rt->gameObject()->AddComponent<Zest::ChestTreasureItem>();
    chest->go3D = closed->gameObject();
    chest->explotion = burst->gameObject();
    chest->moneyGroup = money->gameObject();
    chest->shopItemGroup = item->gameObject();
    chest->txtWinMoney = amount;
    chest->imgShopItem = picture;
    return chest;
}

// A rounded button with a centred label on its face.
Button* BuildTextButton(const std::string& name, RectTransform* rt, ButtonStyle style,
                        const std::string& label, int fontSize) {
    AddShownArt(rt, ShownButton(style), UiArt::ButtonColor(style), true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    Text* text = AddLabel(FaceRect(name + "Label", rt), label, fontSize, TextAnchor::MiddleCenter,
                          UiArt::ButtonTextColor(style));
    // Dark text on a light face reads better without a shadow.
    text->shadow = !Palette::IsLight(UiArt::ButtonColor(style));
    return button;
}

// The green video button: a white play mark beside its label.
Button* BuildWatchButton(Transform* panel) {
    const Vector2 size{ChestWatchWidth, ChestButtonHeight};
    RectTransform* rt = FromTop("btnWatchRewardVideo", panel, 0, ChestWatchCenter, size);
    AddShownArt(rt, ShownButton(ButtonStyle::Video), Palette::VideoButton, true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    RectTransform* face = FaceRect("btnWatchRewardVideoFace", rt);
    const float mark = face->sizeDelta().y * 0.62f;
    AddShownArt(Centered("PlayMark", face, {-170, 0}, {mark, mark}),
                ShownIcon(IconKind::Play, Palette::VideoButtonMark), Palette::VideoButtonMark);
    AddLabel(Centered("btnWatchRewardVideoLabel", face, {50, 0}, {360, face->sizeDelta().y}), "+3 keys", 64,
             TextAnchor::MiddleCenter, Palette::VideoButtonMark);
    return button;
}

}  // namespace

GameObject* BuildChestScreenTemplate() {
    GameObject* root = GameObject::CreateTemplate("ChestTreasure");
    RectTransform::Of(root);
    root->AddComponent<Canvas>()->sortingOrder = ChestSortingOrder;
    root->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;

    RectTransform* container = MakeFullScreen("container", root->transform());
    AddBackdrop(container);
    const Vector2 panelSize{ChestPanelWidth, ChestPanelHeight};
    RectTransform* panel = Centered("Panel", container, {0, ChestPanelLift}, panelSize);
    AddPanelImage(panel);

    AddLabel(FromTop("Title", panel, 0, TitleCenter, TitleSize), "Treasure Chests", 80,
             TextAnchor::MiddleCenter, Palette::Text);

    // Coins held, where the found coins fly to.
    RectTransform* coins = FromTop("Coins", panel, 0, CoinsCenter, CoinsRowSize);
    RectTransform* coinIcon = Centered("imgCoin", coins, {-150, 0}, {CoinsIconSize, CoinsIconSize});
    AddShownArt(coinIcon, ShownIcon(IconKind::Coin, Palette::Coins), Palette::Coins);
    Text* txtGems = AddLabel(Centered("txtGems", coins, {100, 0}, {400, CoinsRowSize.y}), "0", 64,
                             TextAnchor::MiddleLeft, Palette::Coins);

    RectTransform* best = FromTop("BestReward", panel, 0, BestRewardCenter, BestRewardSize);
    AddShownArt(best, ShownRoundedBox(BestRewardSize, 36, RowColor), RowColor);
    AddLabel(Centered("BestRewardLabel", best, {-110, 0}, {460, 120}), "Best reward", 56,
             TextAnchor::MiddleCenter, Palette::Text);
    // Painted when shown: the coin, or the skin to win (the controller decides on each visit).
    ShownPainter coinPicture = ShownIcon(IconKind::Coin, Palette::Coins);
    Image* imgBestReward =
        AddShownArt(Centered("imgBestReward", best, {250, 0}, {BestRewardPicture, BestRewardPicture}),
                    coinPicture, Palette::Coins);

    const float gridSide = 3 * ChestCellSize + 2 * ChestCellSpacing;
    RectTransform* grid = FromTop("Chests", panel, 0, ChestGridCenter, {gridSide, gridSide});
    std::vector<engine::Handle<Zest::ChestTreasureItem>> chests;
    const float step = ChestCellSize + ChestCellSpacing;
    for (int i = 0; i < 9; ++i) {
        const Vector2 at{float(i % 3 - 1) * step, -float(i / 3 - 1) * step};
        chests.emplace_back(BuildChest(i, grid, at));
    }

    // The keys: a dim slot for each, the key itself over it while it is left.
    RectTransform* keys = FromTop("keysParent", panel, 0, KeysCenter, KeysRowSize);
    std::vector<engine::Handle<GameObject>> goKeys;
    for (int i = 0; i < Zest::ChestTreasureController::CHANCES; ++i) {
        RectTransform* slot = Centered("KeySlot" + std::to_string(i), keys,
                                       {float(i - 1) * KeySpacing, KeysY}, {KeySize, KeySize});
        AddShownArt(slot, ShownIcon(IconKind::Key, Palette::Darken(Palette::Disabled, 0.2f)),
                    Palette::Disabled);
        RectTransform* key = MakeFullScreen("Key", slot);
        AddShownArt(key, ShownIcon(IconKind::Key, Palette::Coins), Palette::Coins);
        goKeys.emplace_back(key->gameObject());
    }
    AddLabel(Centered("KeysHint", keys, {0, KeysHintY}, KeysHintSize), "Each key opens one chest", 48,
             TextAnchor::MiddleCenter, Palette::Text.WithAlpha(0.8f));

    Button* watch = BuildWatchButton(panel);
    Button* close = BuildTextButton(
        "btnClose", FromTop("btnClose", panel, 0, ChestWatchCenter, {ChestCloseWidth, ChestButtonHeight}),
        ButtonStyle::Primary, "Close", 66);
    // Declining is offered quietly: text only, the whole row takes the press.
    RectTransform* noThanks = FromTop("btnNoThanks", panel, 0, NoThanksCenter, NoThanksSize);
    Text* noThanksLabel =
        AddLabel(noThanks, "No, thanks", 56, TextAnchor::MiddleCenter, Palette::Text.WithAlpha(0.8f));
    noThanksLabel->raycastTarget = true;
    auto* btnNoThanks = noThanks->gameObject()->AddComponent<Button>();

    auto* controller = root->AddComponent<Zest::ChestTreasureController>();
    controller->container = container->gameObject();
    controller->btnWatchRewardVideo = watch;
    controller->btnNoThanks = btnNoThanks;
    controller->btnClose = close;
    controller->txtGems = txtGems;
    controller->imgBestReward = imgBestReward;
    controller->bestRewardCoin = coinPicture;
    controller->chests = std::move(chests);
    controller->keysParent = keys->gameObject();
    controller->goKeys = std::move(goKeys);
    controller->moneyRunAnim = BuildMoneyRunningAnimation(root->transform(), txtGems, coinIcon->transform());
    // The controller's Show lays the screen out; the template keeps its buttons hidden.
    watch->gameObject()->SetActive(false);
    close->gameObject()->SetActive(false);
    btnNoThanks->gameObject()->SetActive(false);
    return root;
}

}  // namespace app::scene
