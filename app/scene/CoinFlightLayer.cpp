/*
 * Cancels whatever scale, turn and offset the parents give the layer, then converts the burst
 * reach and coin size to the canvas's pixels. Each setter runs only when its value differs.
 */
#include "app/scene/CoinFlightLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "screens/MoneyRunningAnimation.h"

namespace app::scene {

using namespace engine;

void CoinFlightLayer::Align() {
    Transform* t = transform();
    const Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3{1, 1, 1};
    // A zero parent scale has no inverse, so 1 stands in for it.
    auto inverse = [](float s) { return s != 0 ? 1 / s : 1.0f; };
    const Vector3 scale{inverse(parentScale.x), inverse(parentScale.y), inverse(parentScale.z)};
    if (t->localScale() != scale) t->SetLocalScale(scale);
    if (!(t->rotation() == Quaternion::identity())) t->SetRotation(Quaternion::identity());
    if (t->position() != Vector3{}) t->SetPosition({});

    // Pixels per canvas unit here: the coins keep their canvas size, the burst its canvas reach.
    auto* flight = GetComponent<Zest::MoneyRunningAnimation>();
    if (!flight) return;
    const float unit = parentScale.x;
    // At a canvas scale of 0.5, a reach of 110 units becomes 55 pixels.
    flight->burstRadius = burstUnits * unit;
    if (GameObject* coin = flight->coinTemplate.get()) {
        const Vector3 coinScale{unit, unit, 1};
        if (coin->transform()->localScale() != coinScale) coin->transform()->SetLocalScale(coinScale);
    }
}

}  // namespace app::scene
