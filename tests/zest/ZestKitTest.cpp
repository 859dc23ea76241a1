#include "zest/ZestKit.h"

#include "engine/platform/Haptics.h"
#include "engine/storage/SettingsStore.h"
#include "tests/zest/ZestTestRun.h"
#include "zest/ads/InterstitialAdDisplayConditions.h"
#include "zest/ads/ZestAds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Zest::ZestKit;
using Zest::Ads::ZestAds;

namespace {

class ZestKitTest : public zest_test::ZestTestRun {
protected:
    static std::string Conditions() { return ZestAds::GetInterstitialAdDisplayConditions().ToString(); }
};

TEST_F(ZestKitTest, ConditionsStringAppliesOnlyWithThreeIntegers) {
    // The first three fields between semicolons must each be a whole int, with blanks around it
    // and one sign allowed; further fields do not matter, so 10;20;4;x passes. 2147483647 is the
    // largest int and is taken, 2147483648 is refused, not wrapped.
    struct Case {
        const char* text;
        const char* expected;  // null: the earlier conditions stay
    } cases[] = {
        {"30;30;2", "Ads conditions set to: 30/30/2"},
        {"10;20;4;99", "Ads conditions set to: 10/20/4"},
        {"10;20;4;x", "Ads conditions set to: 10/20/4"},
        {" +15 ;\t-1\n; 0 ", "Ads conditions set to: 15/-1/0"},
        {"-2147483648;2147483647;1", "Ads conditions set to: -2147483648/2147483647/1"},
        {"10;20", nullptr},
        {"10;;4", nullptr},
        {"10;abc;4", nullptr},
        {"10;2.5;4", nullptr},
        {"10;1e3;4", nullptr},
        {"10;+-3;4", nullptr},
        {"10;0x10;4", nullptr},
        {"10;2147483648;4", nullptr},
        {"10,20,4", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set anew for each case, so a refused text shows as 7/8/9 and not as whatever the case
        // before left.
        ZestKit::SetInterstitialAdsDisplayConditions(7, 8, 9);
        ZestKit::SetInterstitialAdsDisplayConditions(std::string(c.text));
        EXPECT_EQ(Conditions(), c.expected ? c.expected : "Ads conditions set to: 7/8/9");
    }
}

TEST_F(ZestKitTest, InvalidConditionsStringKeepsTheGameCount) {
    ZestKit::SetInterstitialAdsDisplayConditions(7, 8, 9);
    ZestAds::OnGamePlayed();
    // Only two fields, so it is refused. A count still at 1 shows that the refusal leaves the
    // games played alone as well as the three numbers.
    ZestKit::SetInterstitialAdsDisplayConditions("7;8");
    EXPECT_EQ(ZestAds::GetInterstitialAdDisplayConditions().GamesPlayedSinceLastInterstitial(), 1);
}

TEST_F(ZestKitTest, VibrationIsOnByDefaultAndOnlyOneMeansOn) {
    EXPECT_TRUE(ZestKit::GetVibration());
    ZestKit::SetVibration(false);
    EXPECT_FALSE(ZestKit::GetVibration());
    EXPECT_EQ(engine::SettingsStore::GetInt("ZestKit_Vibration", -1), 0);
    ZestKit::SetVibration(true);
    EXPECT_EQ(engine::SettingsStore::GetInt("ZestKit_Vibration", -1), 1);
    engine::SettingsStore::SetInt("ZestKit_Vibration", 2);
    EXPECT_FALSE(ZestKit::GetVibration());
}

TEST_F(ZestKitTest, HapticPulsesFollowTheVibrationSetting) {
    const struct {
        int stored;  // -1: never set
        bool pulses;
    } cases[] = {{-1, true}, {1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::SettingsStore::DeleteKey("ZestKit_Vibration");
        if (c.stored >= 0) engine::SettingsStore::SetInt("ZestKit_Vibration", c.stored);
        // The counter keeps running from case to case, so only the difference says whether this
        // call pulsed.
        const int before = engine::Haptics::Get().pulseCount();
        ZestKit::PlayHaptic();
        EXPECT_EQ(engine::Haptics::Get().pulseCount() - before, c.pulses ? 1 : 0);
    }
}

TEST_F(ZestKitTest, AdRequestsWithoutAdsAreAnsweredAtOnce) {
    engine::LogCapture capture;
    bool interstitialDone = false;
    // No frame runs between the call and the check, so the answer must come inside the call
    // itself.
    ZestKit::ShowInterstitial([&] { interstitialDone = true; }, false);
    EXPECT_TRUE(interstitialDone);
    EXPECT_TRUE(capture.Contains("No registered interstitial ad unit."));

    int rewardedAnswers = 0;
    // Starts as true so that the false checked below can only come from the callback.
    bool earned = true;
    ZestKit::ShowRewardedVideo([&](bool result) {
        ++rewardedAnswers;
        earned = result;
    });
    EXPECT_EQ(rewardedAnswers, 1);
    EXPECT_FALSE(earned);
    EXPECT_FALSE(ZestKit::IsRewardedVideoAvailable());
    EXPECT_FALSE(ZestKit::IsInterstitialAvailable());
}

// Every finished game, won or lost, counts toward the next interstitial's game condition.
TEST_F(ZestKitTest, EachFinishedGameCountsTowardTheNextInterstitial) {
    ZestKit::SetInterstitialAdsDisplayConditions(30, 30, 2);
    ZestKit::OnGameFinished(1, true, 0);
    ZestKit::OnGameFinished(2, false, 0);
    EXPECT_EQ(ZestAds::GetInterstitialAdDisplayConditions().GamesPlayedSinceLastInterstitial(), 2);
}

TEST_F(ZestKitTest, AppResumedHandlersAddedFromManyThreadsAllRun) {
    constexpr int kThreads = 8, kEach = 50;
    std::atomic<int> calls{0};
    // One list for each thread, made before the threads start, so they share no vector and need no
    // lock of their own.
    std::vector<std::vector<int>> ids(kThreads);
    {
        // Leaving the block destroys the jthreads and so joins them; the handlers are all in place
        // before the event is raised.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i)
                    ids[t].push_back(ZestKit::AppResumed.Subscribe([&] { ++calls; }));
            });
    }
    ZestKit::InvokeAppResumed();
    EXPECT_EQ(calls.load(), kThreads * kEach);

    // Half of them removed concurrently; the others stay.
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; t += 2)
            threads.emplace_back([&, t] {
                for (int id : ids[t]) ZestKit::AppResumed.Unsubscribe(id);
            });
    }
    calls = 0;
    ZestKit::InvokeAppResumed();
    // Threads 0, 2, 4 and 6 removed 50 handlers each, so 200 of the 400 are left.
    EXPECT_EQ(calls.load(), kThreads / 2 * kEach);

    for (int t = 1; t < kThreads; t += 2)
        for (int id : ids[t]) ZestKit::AppResumed.Unsubscribe(id);
    EXPECT_FALSE(ZestKit::AppResumed.HasSubscribers());
}

TEST_F(ZestKitTest, AFailingAppResumedHandlerDoesNotStopTheOthers) {
    bool secondRan = false;
    // The exception must end in an error line and not leave InvokeAppResumed, which would skip the
    // handlers behind this one.
    int first = ZestKit::AppResumed.Subscribe([] { throw std::runtime_error("handler failed"); });
    int second = ZestKit::AppResumed.Subscribe([&] { secondRan = true; });
    engine::LogCapture capture;
    ZestKit::InvokeAppResumed();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "handler failed"));
    ZestKit::AppResumed.Unsubscribe(first);
    ZestKit::AppResumed.Unsubscribe(second);
}

}  // namespace
