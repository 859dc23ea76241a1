#pragma once
// Coins being paid: a burst of coin images around a start point, the coins flying one after another to
// the counter, then the counter counting up to the new amount.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace Zest {

class MoneyRunningAnimation : public engine::Script<MoneyRunningAnimation> {
public:
    // One flying coin; copies come from the object pool.
    engine::Handle<engine::GameObject> coinTemplate;
    engine::Handle<engine::Transform> MoneyRunEndPos;
    engine::Handle<engine::Text> txtMoney;
    // World units of the burst's random offset per unit of the draw. On an overlay canvas a world unit is
    // one pixel, so the scene sets it from the canvas scale to give the burst a visible spread.
    float burstRadius = 1;

    // Started by the caller, not awaited. With fakeAddMoney only the counter counts; the caller pays.
    engine::Routine Play(int money, engine::Vector3 startPos, bool fakeAddMoney, float duration,
                         int numberOfCoins);
    engine::Routine CreateItemAndMove(int index, engine::Vector3 startPos, float duration);
};

}  // namespace Zest
