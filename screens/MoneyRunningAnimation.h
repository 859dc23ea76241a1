#pragma once
// Coins being paid: a burst of coin images around a start point, the coins flying one after another to
// the counter, then the counter counting up to the new amount. It only shows coins: a reward is in the
// balance before its flight starts, so a screen closed or destroyed mid-flight loses nothing.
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

    // Started by the caller, not awaited. With fakeAddMoney the coins are paid later (the counter ends at
    // the total plus `money`); without, they have been paid already (as PlayCredited).
    engine::Routine Play(int money, engine::Vector3 startPos, bool fakeAddMoney, float duration,
                         int numberOfCoins);
    // Shows coins the caller has just added to the balance: the counter counts from the total before
    // that credit up to the new one, never past it.
    engine::Routine PlayCredited(int money, engine::Vector3 startPos, float duration, int numberOfCoins);
    engine::Routine CreateItemAndMove(int index, engine::Vector3 startPos, float duration);

    // A hidden flight stops where it is (its routines end with it); the counter starts over from the
    // balance next time.
    void OnDisable() override;

private:
    engine::Routine Run(int money, engine::Vector3 startPos, bool credited, float duration,
                        int numberOfCoins);

    // Coins already in the balance whose count has not ended yet: the counter shows the balance less these.
    int unshown = 0;
};

}  // namespace Zest
