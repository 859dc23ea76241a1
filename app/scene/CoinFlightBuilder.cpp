/*
 * Sets up a screen's coin flight on one object: an inactive coin template, the animation that
 * copies it, and the layer that keeps the coins on the world frame. The target and counter are
 * only passed on to the animation.
 */
#include "app/scene/CoinFlightBuilder.h"

#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/CoinFlightLayer.h"
#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "screens/MoneyRunningAnimation.h"

namespace app::scene {

using namespace engine;
using art::IconKind;
using art::Palette;

Zest::MoneyRunningAnimation* BuildMoneyRunningAnimation(Transform* parent, Text* counter, Transform* endPos) {
    GameObject* go = GameObject::Create("MoneyRunningAnimation", parent);
    go->transform()->SetAsLastSibling();

    // The coins are copies of this; it never shows itself.
    RectTransform* coin = MakeRect("Coin", go->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                   {FlyingCoinSize, FlyingCoinSize});
    // The drawn icon already has its colours, so its tint is white; without drawing, the tint
    // alone colours the coin.
    AddImage(coin, Icon(IconKind::Coin, int(FlyingCoinSize), Palette::Coins),
             CanDraw() ? Color::white() : Palette::Coins);
    coin->gameObject()->SetActive(false);

    auto* flight = go->AddComponent<Zest::MoneyRunningAnimation>();
    flight->coinTemplate = coin->gameObject();
    flight->MoneyRunEndPos = endPos;
    flight->txtMoney = counter;
    // Added last, so that its first Align finds the animation and its coin template already in
    // place.
    go->AddComponent<CoinFlightLayer>();
    return flight;
}

}  // namespace app::scene
