// The coin flight as the scene builds it for a screen: coins from the pool burst out, fly to the counter
// one after another, and the counter counts up to the new total.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/art/Palette.h"
#include "app/scene/CoinFlightBuilder.h"
#include "app/scene/Widgets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/ObjectPool.h"
#include "engine/storage/SettingsStore.h"
#include "flow/GameController.h"
#include "progress/PlayerProgress.h"
#include "screens/MoneyRunningAnimation.h"
#include "support/PixelMatch.h"
#include "tests/app/screens/ScreensWorld.h"

namespace screenstest {
namespace {

using app::art::Palette;
using engine::Vector3;

constexpr float Frame = 1 / 60.0f;

// A canvas with a counter near the top and the flight under it; the coins start low in the middle.
struct FlightWorld {
    FlightWorld() {
        engine::Canvas* canvas = app::scene::MakeCanvas("Screen", 150);
        engine::RectTransform* counterRect =
            app::scene::FromTop("Counter", canvas->transform(), 200, 120, {300, 100});
        counter = app::scene::AddLabel(counterRect, "counter", 64, engine::TextAnchor::MiddleLeft,
                                       engine::Color::white());
        flight = app::scene::BuildMoneyRunningAnimation(canvas->transform(), counter, counterRect);
        world.RunFrames(1);
        start = {270, 300, 0};
    }

    // The copies the pool handed out under the flight, oldest first (the template is the first child).
    std::vector<engine::GameObject*> Coins() const {
        std::vector<engine::GameObject*> coins;
        for (engine::Transform* c : flight->transform()->children())
            if (c->gameObject() != flight->coinTemplate.get()) coins.push_back(c->gameObject());
        return coins;
    }

    ScreensWorld world;
    engine::Text* counter = nullptr;
    Zest::MoneyRunningAnimation* flight = nullptr;
    Vector3 start;
};

::testing::AssertionResult Near(Vector3 got, Vector3 want, float tolerance = 0.01f) {
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
        std::fabs(got.z - want.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") instead of ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

// The rules pay a reward before its flight, which only shows it.
void PaidBeforeTheFlight(int money) {
    Zest::PlayerProgress::ChangeBalance(Zest::Ledger::Balance::Coins, money, Zest::Ledger::Reason::Adjust);
}

TEST(MoneyRunningAnimation, TwentyCoinsBurstFlyInTurnAndLandOnTheCounter) {
    FlightWorld w;
    w.world.game->SetGem(100);
    engine::Random::InitState(42);
    Zest::MoneyRunningAnimation* flight = w.flight;
    const double t0 = engine::Time::timeAsDouble();
    PaidBeforeTheFlight(50);
    flight->StartRoutine(flight->Play(50, w.start, false, 0.7f, 20));

    std::vector<engine::GameObject*> coins = w.Coins();
    ASSERT_EQ(coins.size(), 20u);
    for (engine::GameObject* coin : coins) {
        EXPECT_TRUE(coin->activeSelf());
        EXPECT_TRUE(Near(coin->transform()->position(), w.start));
    }

    // The same stream again: per coin the turn, then the two offsets.
    engine::Random::InitState(42);
    struct Draw {
        int r;
        float dx, dy;
    };
    std::vector<Draw> draws;
    for (int i = 0; i < 20; ++i) {
        Draw d{};
        d.r = engine::Random::Range(-180, 180);
        d.dx = engine::Random::Range(-1.0f, 1.0f);
        d.dy = engine::Random::Range(-1.0f, 1.0f);
        draws.push_back(d);
    }

    // The burst has settled after 0.3 s; coin 0 leaves then, the others wait their turn.
    w.world.RunSeconds(0.3);
    const float radius = flight->burstRadius;
    EXPECT_GT(radius, 1.0f);
    for (std::size_t i = 1; i < coins.size(); ++i) {
        const Draw& d = draws[i];
        EXPECT_TRUE(
            Near(coins[i]->transform()->position(), w.start + Vector3{d.dx * radius, d.dy * radius, 0}))
            << "coin " << i;
        const float z = coins[i]->transform()->localEulerAngles().z;
        const float turn = std::fmod(z - float(d.r) + 720.0f, 360.0f);
        EXPECT_TRUE(turn < 0.5f || turn > 359.5f) << "coin " << i << " turned to " << z << " for " << d.r;
    }

    // Landing times and the counter, frame by frame.
    std::vector<std::optional<double>> landed(coins.size());
    std::vector<std::pair<double, std::string>> texts;
    std::vector<engine::Handle<engine::GameObject>> handles(coins.begin(), coins.end());
    while (engine::Time::timeAsDouble() - t0 < 1.8) {
        w.world.RunFrames(1);
        const double t = engine::Time::timeAsDouble() - t0;
        for (std::size_t i = 0; i < handles.size(); ++i)
            if (!landed[i] && !handles[i]->activeSelf()) {
                landed[i] = t;
                EXPECT_TRUE(
                    Near(handles[i]->transform()->position(), w.counter->transform()->position(), 0.05f))
                    << "coin " << i;
            }
        texts.emplace_back(t, w.counter->text);
    }
    for (std::size_t i = 0; i < landed.size(); ++i) {
        ASSERT_TRUE(landed[i]) << "coin " << i;
        const double due = 1.0 + 0.02 * double(i);
        EXPECT_GE(*landed[i], due - 0.001) << "coin " << i;
        EXPECT_LE(*landed[i], due + 2 * Frame + 0.001) << "coin " << i;
    }

    // Untouched until 0.8 s; then whole numbers from 100 up, never down, to 150 by about 1.5 s.
    int last = 0;
    std::set<int> seen;
    for (const auto& [t, text] : texts) {
        if (t < 0.8 - 0.001) {
            EXPECT_EQ(text, "counter") << t;
            continue;
        }
        const int value = std::stoi(text);
        EXPECT_EQ(std::to_string(value), text);
        EXPECT_GE(value, std::max(last, 100)) << t;
        EXPECT_LE(value, 150) << t;
        if (t > 1.5 + 2 * Frame) {
            EXPECT_EQ(value, 150) << t;
        }
        last = value;
        seen.insert(value);
    }
    EXPECT_GT(seen.size(), 10u);
    EXPECT_EQ(w.world.game->Gem(), 150);
    EXPECT_EQ(w.world.screens.soundController->PlayCount("coin_reward"), 1);

    // The copies went back to the pool and serve the next flight.
    EXPECT_EQ(engine::ObjectPool::Shared().CountReleased(flight->coinTemplate.get()), 20);
    flight->StartRoutine(flight->Play(5, w.start, false, 0.7f, 20));
    EXPECT_EQ(w.Coins().size(), 20u);
}

TEST(MoneyRunningAnimation, ACoinTurnedInFlightShowsItsFaceWhereItIs) {
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept copies" : "drawn directly");
        FlightWorld w;
        w.world.renderer().cacheScaledCopies = kept;
        engine::Random::InitState(3);
        w.flight->StartRoutine(w.flight->Play(5, w.start, true, 0.7f, 1));
        w.world.RunSeconds(0.3);  // the burst has thrown and turned it
        ASSERT_EQ(w.Coins().size(), 1u);
        engine::Transform* coin = w.Coins().front()->transform();
        const float turn = std::fmod(coin->localEulerAngles().z + 360.0f, 90.0f);
        EXPECT_GT(std::min(turn, 90 - turn), 10.0f)
            << "the coin should stand turned, not " << coin->localEulerAngles().z;
        // On the overlay canvas a world unit is a pixel (y up); the coin's size in pixels.
        const Vector3 at = coin->position();
        const float size = app::scene::FlyingCoinSize * coin->lossyScale().x;
        const int height = w.world.renderer().pixelHeight();
        auto pixel = [&](float dx, float dy) {
            return w.world.Pixel(int(std::floor(at.x + dx * size)),
                                 int(std::floor(float(height) - at.y - dy * size)));
        };
        // The flat face between the star and the ring, whatever the turn.
        for (auto [dx, dy] : {std::pair{0.23f, 0.0f}, {-0.23f, 0.0f}, {0.0f, 0.23f}, {0.0f, -0.23f}})
            EXPECT_TRUE(testsupport::ColorNear(pixel(dx, dy), Palette::Coins, 0.05f)) << dx << ", " << dy;
        EXPECT_FALSE(testsupport::ColorNear(pixel(0.65f, 0), Palette::Coins, 0.2f));  // beside it
    }
}

TEST(MoneyRunningAnimation, PayOutAndCounterEnd) {
    struct Case {
        const char* name;
        int money;
        bool fake;
        int coins;
        std::optional<int> gemDuringCount;  // set at 1.1 s, while the counter runs
        std::string text;                   // the counter at the end
        int gem;                            // the total at the end
    };
    for (const Case& c : {
             Case{"Paid", 20, false, 20, std::nullopt, "120", 120},
             Case{"DisplayOnly", 20, true, 20, std::nullopt, "120", 100},
             // Paid at the start: a total stored during the count is the one shown at its end.
             Case{"ChangedWhilePaid", 20, false, 20, 300, "300", 300},
             Case{"ChangedWhileDisplayOnly", 20, true, 20, 300, "320", 300},
             Case{"NoCoinsFly", 30, false, 0, std::nullopt, "130", 130},
             Case{"NothingPaid", 0, false, 5, std::nullopt, "100", 100},
         }) {
        SCOPED_TRACE(c.name);
        FlightWorld w;
        w.world.game->SetGem(100);
        if (!c.fake) PaidBeforeTheFlight(c.money);
        w.flight->StartRoutine(w.flight->Play(c.money, w.start, c.fake, 0.7f, c.coins));
        EXPECT_EQ(w.Coins().size(), std::size_t(c.coins));
        w.world.RunSeconds(1.1);
        EXPECT_NE(w.counter->text, "counter");
        if (c.gemDuringCount) w.world.game->SetGem(*c.gemDuringCount);
        w.world.RunSeconds(0.6);
        EXPECT_EQ(w.counter->text, c.text);
        EXPECT_EQ(w.world.game->Gem(), c.gem);
        EXPECT_EQ(engine::SettingsStore::GetInt("GAME_GEM", 0), c.gem);
    }
}

// A flight of coins paid just before it counts from the total before the payment up to the new one and
// never shows more, and a flight destroyed on the way takes nothing back.
TEST(MoneyRunningAnimation, CreditedCoinsAreStoredAtOnceAndCountedUpOnce) {
    struct Case {
        const char* name;
        bool creditedByCaller;            // shown with PlayCredited, else with Play without fakeAddMoney
        std::optional<double> destroyAt;  // the flight's object destroyed this long after the start
    };
    for (const Case& c :
         {Case{"ShownByPlay", false, std::nullopt}, Case{"ShownByPlayCredited", true, std::nullopt},
          Case{"DestroyedInTheBurst", false, 0.2}, Case{"DestroyedWhileCounting", true, 1.1}}) {
        SCOPED_TRACE(c.name);
        FlightWorld w;
        w.world.game->SetGem(100);
        // The rules pay before any flight; the flight only shows the coins.
        Zest::PlayerProgress::ChangeBalance(Zest::Ledger::Balance::Coins, 50, Zest::Ledger::Reason::Adjust);
        if (c.creditedByCaller) {
            w.flight->StartRoutine(w.flight->PlayCredited(50, w.start, 0.7f, 20));
        } else {
            w.flight->StartRoutine(w.flight->Play(50, w.start, false, 0.7f, 20));
        }
        EXPECT_EQ(engine::SettingsStore::GetInt("GAME_GEM", 0), 150);
        engine::Handle<Zest::MoneyRunningAnimation> flight(w.flight);
        int last = 0;
        for (int frame = 0; frame < 150; ++frame) {
            if (c.destroyAt && frame == int(*c.destroyAt * 60) && flight)
                engine::Destroy(flight->gameObject());
            w.world.RunFrames(1);
            if (w.counter->text == "counter") continue;
            const int shown = std::stoi(w.counter->text);
            EXPECT_GE(shown, std::max(last, 100)) << frame;
            EXPECT_LE(shown, 150) << frame;
            last = shown;
        }
        if (!c.destroyAt) {
            EXPECT_EQ(w.counter->text, "150");
        }
        EXPECT_EQ(w.world.game->Gem(), 150);
        EXPECT_EQ(engine::SettingsStore::GetInt("GAME_GEM", 0), 150);
    }
}

// Two chests opened one after the other: each credit is in the balance at once, and the counter still
// counts the first up, then the second, without jumping ahead to the sum.
TEST(MoneyRunningAnimation, OverlappingCreditsCountUpInTurn) {
    FlightWorld w;
    w.world.game->SetGem(100);
    PaidBeforeTheFlight(15);
    w.flight->StartRoutine(w.flight->Play(15, w.start, false, 0.7f, 5));
    w.world.RunSeconds(0.9);
    PaidBeforeTheFlight(20);
    w.flight->StartRoutine(w.flight->Play(20, w.start, false, 0.7f, 5));
    EXPECT_EQ(w.world.game->Gem(), 135);
    int last = 0;
    std::vector<int> shown;
    for (int frame = 0; frame < 120; ++frame) {
        w.world.RunFrames(1);
        const int value = std::stoi(w.counter->text);
        EXPECT_GE(value, last) << frame;
        last = value;
        shown.push_back(value);
    }
    // The first count ends at its own total before the second begins.
    EXPECT_NE(std::find(shown.begin(), shown.end(), 115), shown.end());
    EXPECT_EQ(shown.back(), 135);
    EXPECT_EQ(w.world.game->Gem(), 135);
}

TEST(MoneyRunningAnimation, CounterCutsTowardZero) {
    // One coin over 0.7 s: a rounding counter would show 101 from the middle of the count on.
    FlightWorld w;
    w.world.game->SetGem(100);
    w.flight->StartRoutine(w.flight->Play(1, w.start, true, 0.7f, 3));
    w.world.RunSeconds(0.8);
    std::set<std::string> during;
    for (int i = 0; i < 40; ++i) {
        w.world.RunFrames(1);
        during.insert(w.counter->text);
    }
    EXPECT_EQ(during, std::set<std::string>{"100"});
    w.world.RunSeconds(0.5);
    EXPECT_EQ(w.counter->text, "101");
    EXPECT_EQ(w.world.game->Gem(), 100);
}

}  // namespace
}  // namespace screenstest
