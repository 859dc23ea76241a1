#include "screens/MoneyRunningAnimation.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "kit/SoundController.h"
#include "progress/PlayerProgress.h"

namespace Zest {

namespace {

constexpr float CountDelay = 0.8f;
constexpr float CountTime = 0.7f;
constexpr float BurstTime = 0.3f;
// Staggers the departures: coin 10 leaves at 0.3 + 10 * 0.02 = 0.5 seconds.
constexpr float CoinSpacing = 0.02f;

}  // namespace

engine::Routine MoneyRunningAnimation::Play(int money, engine::Vector3 startPos, bool fakeAddMoney,
                                            float duration, int numberOfCoins) {
    // The flight never pays: the rules have paid `money` already unless it is paid later (fakeAddMoney).
    if (!fakeAddMoney) return PlayCredited(money, startPos, duration, numberOfCoins);
    return Run(money, startPos, false, duration, numberOfCoins);
}

// For money already added to the stored total; calling it without that would start the counter too
// low.
engine::Routine MoneyRunningAnimation::PlayCredited(int money, engine::Vector3 startPos, float duration,
                                                    int numberOfCoins) {
    unshown += money;
    return Run(money, startPos, true, duration, numberOfCoins);
}

engine::Routine MoneyRunningAnimation::Run(int money, engine::Vector3 startPos, bool credited, float duration,
                                           int numberOfCoins) {
    for (int i = 0; i < numberOfCoins; ++i) StartRoutine(CreateItemAndMove(i, startPos, duration));

    co_await engine::WaitForSeconds(CountDelay);

    SoundController::Play("coin_reward");
    // Coins credited for flights still to count are not on the counter yet; this one's start there too.
    const int from = PlayerProgress::Gem() - unshown;
    if (txtMoney) txtMoney->text = std::to_string(from);

    // The counted value lives with the tween; the text only ever shows whole coins, cut toward zero.
    auto value = std::make_shared<float>(float(from));
    engine::Handle<engine::Text> counter = txtMoney;
    engine::Handle<MoneyRunningAnimation> self(this);
    engine::Tweens::To(
        this, [value] { return *value; },
        [value, counter](float v) {
            *value = v;
            if (counter) counter->text = std::to_string(static_cast<long long>(std::trunc(v)));
        },
        float(from) + float(money), CountTime)
        .OnComplete([self, counter, money, credited] {
            // Read again: the total may have changed while the counter ran.
            int total = PlayerProgress::Gem();
            if (credited) {
                // Takes out its own share first, then holds back what others still have to count:
                // with 180 stored and flights of 50 and 30, the first to finish leaves 30 unshown
                // and displays 150.
                if (self) self->unshown -= money;
                total -= self ? self->unshown : 0;
            } else {
                total += money;
            }
            if (counter) counter->text = std::to_string(total);
        });
}

void MoneyRunningAnimation::OnDisable() {
    // The killed counter no longer takes its share out of unshown, so the sum is cleared here or
    // later counts would start too low.
    engine::Tweens::Kill(this);
    unshown = 0;
}

engine::Routine MoneyRunningAnimation::CreateItemAndMove(int index, engine::Vector3 startPos,
                                                         float duration) {
    engine::GameObject* coin = engine::ObjectPool::Shared().Get(coinTemplate.get(), transform(), startPos,
                                                                coinTemplate->transform()->localRotation());
    engine::Transform* t = coin->transform();
    engine::Handle<engine::GameObject> alive(coin);

    const int r = engine::Random::Range(-180, 180);
    engine::Tweens::DOLocalRotate(t, {0, 0, float(r)}, BurstTime);
    const float dx = engine::Random::Range(-1.0f, 1.0f);
    const float dy = engine::Random::Range(-1.0f, 1.0f);
    engine::Tweens::DOMove(t, startPos + engine::Vector3{dx * burstRadius, dy * burstRadius, 0}, BurstTime);

    co_await engine::WaitForSeconds(BurstTime + CoinSpacing * float(index));
    // The coin may have been destroyed during the wait, which would leave the transform pointer
    // dangling.
    if (!alive) co_return;

    // Without an end point the coin stays where the burst left it until it is released.
    const engine::Vector3 target = MoneyRunEndPos ? MoneyRunEndPos->position() : t->position();
    engine::Tweens::DOMove(t, target, duration);
    engine::Tweens::DOLocalRotate(t, {0, 0, 0}, duration);

    co_await engine::WaitForSeconds(duration);
    if (!alive) co_return;
    // Settle the flight before the copy goes back: a tween still running would move its next use.
    engine::Tweens::Kill(t, true);
    engine::ObjectPool::Shared().Release(coin);
}

}  // namespace Zest
