#include "zest/ZestABTest.h"

#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/zest/ZestTestRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

using sdk::remoteconfig::DependencyStatus;
using sdk::remoteconfig::RemoteConfig;
using Zest::ZestABTest;

namespace {

class ZestABTestTest : public zest_test::ZestTestRun {
protected:
    ZestABTestTest() {
        RemoteConfig::Instance().Reset();
        RemoteConfig::Instance().SetFetchLatency(0);
    }
    ~ZestABTestTest() override { RemoteConfig::Instance().Reset(); }

    // The temporary stream closes at the end of its statement, so the file is complete before its
    // path is handed over. The tests call this before InitABTest.
    void UseRemoteValues(const std::string& jsonText) {
        const auto file = dataFolder / "remote.json";
        std::ofstream(file) << jsonText;
        RemoteConfig::Instance().SetSource(file.string());
    }

    // Frames until the condition holds: the fetch waits on the simulated clock like everything else.
    bool RunUntil(const std::function<bool()>& condition) {
        return world.engine->RunUntil(condition, 10 * 60);
    }

    static void ExpectDefaults() {
        EXPECT_EQ(ZestABTest::Difficulty(), 2);
        EXPECT_EQ(ZestABTest::LevelsPlayedToShowUnlock(), 5);
        EXPECT_EQ(ZestABTest::LevelsPlayedToShowOffer(), 2);
        EXPECT_EQ(ZestABTest::InterstitialAfterLevel(), 3);
        EXPECT_EQ(ZestABTest::InterstitialAdsDisplayConditions(), "30;30;2");
    }
};

TEST_F(ZestABTestTest, AServiceThatRaisesGivesTheDefaults) {
    // Were the service already set up, the values below could come from registered defaults and
    // not from the path where the service raises.
    ASSERT_FALSE(RemoteConfig::Instance().isSetUp());
    ExpectDefaults();
    EXPECT_FALSE(ZestABTest::IsInitialized());
}

TEST_F(ZestABTestTest, FetchedAndActivatedValuesReplaceTheDefaults) {
    UseRemoteValues(R"({"Difficulty": 3, "InterstitialAdsDisplayConditions": "10;20;1"})");
    engine::LogCapture capture;
    ZestABTest::InitABTest();
    EXPECT_TRUE(capture.Contains("ZestKit/ZestABTest: Initializing A/B test default values"));
    // Even with zero latency the flag is still down on return, because the result is only taken up
    // in later frames.
    EXPECT_FALSE(ZestABTest::IsInitialized());

    ASSERT_TRUE(RunUntil([] { return ZestABTest::IsInitialized(); }));
    // The flag is raised just before the activation.
    ASSERT_TRUE(RunUntil([] { return ZestABTest::Difficulty() == 3; }));
    EXPECT_TRUE(capture.Contains("ZestKit/ZestABTest: Firebase fetch async finished"));
    EXPECT_EQ(ZestABTest::InterstitialAdsDisplayConditions(), "10;20;1");
    // This key is not in the remote JSON, so its default of 5 stays beside the fetched values.
    EXPECT_EQ(ZestABTest::LevelsPlayedToShowUnlock(), 5);
    RunSeconds(1);
    EXPECT_EQ(ZestABTest::Difficulty(), 3);
}

TEST_F(ZestABTestTest, UnreadableRemoteValuesGiveTheDefault) {
    UseRemoteValues(R"({"Difficulty": "hard", "InterstitialAfterLevel": 7})");
    ZestABTest::InitABTest();
    // Seeing 7 proves that the activation has happened. Only then does a Difficulty of 2 show a
    // fallback from the text "hard" and not a read that came too early.
    ASSERT_TRUE(RunUntil([] { return ZestABTest::InterstitialAfterLevel() == 7; }));
    EXPECT_EQ(ZestABTest::Difficulty(), 2);
}

TEST_F(ZestABTestTest, MissingDependenciesAreLoggedAndNothingIsFetched) {
    RemoteConfig::Instance().SetDependencyStatus(DependencyStatus::UnavailableMissing);
    engine::LogCapture capture;
    ZestABTest::InitABTest();
    RunFrames(3);
    EXPECT_TRUE(capture.Contains(
        engine::LogChannel::Error,
        "ZestKit/ZestABTest: Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_EQ(RemoteConfig::Instance().fetchCount(), 0);
    EXPECT_FALSE(ZestABTest::IsInitialized());
    ExpectDefaults();
}

TEST_F(ZestABTestTest, AFailedOrUnfinishedFetchLeavesTheDefaultsAndTheFlagDown) {
    for (bool neverComplete : {false, true}) {
        SCOPED_TRACE(neverComplete ? "never completes" : "fails");
        // The second pass needs a clean service and a relaunch, or it would start with the state
        // left by the first.
        RemoteConfig::Instance().Reset();
        Relaunch();
        UseRemoteValues(R"({"Difficulty": 3})");
        if (neverComplete)
            RemoteConfig::Instance().SetNeverCompleteFetches(true);
        else
            RemoteConfig::Instance().FailNextFetch();
        engine::LogCapture capture;
        ZestABTest::InitABTest();
        // Wait for the fetch to have been counted; otherwise the checks for a lowered flag and a
        // missing log line would pass merely because nothing had run.
        ASSERT_TRUE(RunUntil([] { return RemoteConfig::Instance().fetchCount() == 1; }));
        RunSeconds(1);
        // Ends the fetch that never completes. The frames after it give a late result the chance
        // to raise the flag wrongly.
        RemoteConfig::Instance().CancelPendingFetches();
        RunSeconds(0.2);
        EXPECT_FALSE(ZestABTest::IsInitialized());
        EXPECT_FALSE(capture.Contains("Firebase fetch async finished"));
        // The registered defaults answer.
        ExpectDefaults();
    }
}

}  // namespace
