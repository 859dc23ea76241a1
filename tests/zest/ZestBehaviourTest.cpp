#include "base/SharedInstances.h"
#include "zest/ZestBehaviour.h"

#include "ZestTestRun.h"
#include "engine/core/Time.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "zest/TenjinWrapper.h"
#include "zest/ZestABTest.h"
#include "zest/ZestKit.h"
#include "zest/crosspromo/ZestCrossPromo.h"

namespace zest_test {
namespace {

using Zest::DevelopmentMode;
using Zest::ZestBehaviour;
namespace rc = sdk::remoteconfig;

class StartUp : public ZestTestRun {
protected:
    StartUp() { rc::RemoteConfig::Instance().Reset(); }
    ~StartUp() override { rc::RemoteConfig::Instance().Reset(); }

    // The scene: the start-up component with its loading screen, and the game flow's entry counted.
    ZestBehaviour* Build(DevelopmentMode mode) {
        loading = engine::GameObject::Create("startGameLoadingCanvas");
        loading->SetActive(false);
        auto* zb = Zest::SharedInstances::Make<ZestBehaviour>(*engine::GameObject::Create("Zest"));
        zb->DevMode = mode;
        zb->startGameLoadingCanvas = loading;
        zb->setupFinishedAndStartGame = [this] {
            ++started;
            startedAtFrame = engine::Time::frameCount();
        };
        loadingHandle = loading;
        first = engine::Time::frameCount();
        return zb;
    }

    // Frames run until the game flow started (or the limit), counted from the first.
    long RunUntilStarted(int maxFrames) {
        world.engine->RunUntil([&] { return started > 0; }, maxFrames);
        return startedAtFrame - first;
    }

    long first = 0;

    engine::GameObject* loading = nullptr;
    engine::Handle<engine::GameObject> loadingHandle;
    int started = 0;
    long startedAtFrame = -1;
};

// Each 0.2-s wait is 12 frames of 1/60 s; the first check is in the first frame's first run.
constexpr int FramesPerStep = 12;

TEST_F(StartUp, QuickRemoteValuesStillWaitTenSteps) {
    rc::RemoteConfig::Instance().SetFetchLatency(0.05);
    Build(DevelopmentMode::Production);
    // The fetch waits on the simulated clock: the values are in by the same frame in every run.
    long frames = RunUntilStarted(20 * 60);
    EXPECT_TRUE(Zest::ZestABTest::IsInitialized());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(frames, 1 + 10 * FramesPerStep);
    EXPECT_TRUE(ZestBehaviour::startCalled);
    RunSeconds(20);
    EXPECT_EQ(started, 1);  // exactly once
    EXPECT_FALSE(loadingHandle);
}

TEST_F(StartUp, RemoteValuesThatNeverComeEndTheWaitAtTheSeventySixthStep) {
    rc::RemoteConfig::Instance().SetNeverCompleteFetches(true);
    Build(DevelopmentMode::Production);
    long frames = RunUntilStarted(30 * 60);
    EXPECT_EQ(started, 1);
    // 1 + 76 * 12 = 913 frames, a little over 15 seconds, well under the limit of 1800.
    EXPECT_EQ(frames, 1 + 76 * FramesPerStep);
    RunSeconds(5);
    EXPECT_EQ(started, 1);
}

TEST_F(StartUp, LoadingScreenIsUpDuringTheWait) {
    rc::RemoteConfig::Instance().SetNeverCompleteFetches(true);
    Build(DevelopmentMode::Production);
    RunFrames(1);
    // Has to stop the test on failure, because the next line dereferences the raw pointer.
    ASSERT_TRUE(loadingHandle);
    EXPECT_TRUE(loading->activeSelf());
    RunUntilStarted(30 * 60);
    EXPECT_FALSE(loadingHandle);  // destroyed at the end of the frame that started the game
}

// The services start in a fixed order: analytics and attribution see the session before any ad is asked
// for, the promotion and the remote values come last.
TEST_F(StartUp, ProductionStartsTheServicesInOrder) {
    engine::LogCapture log;
    Build(DevelopmentMode::Production);
    RunFrames(1);
    const std::vector<std::string> order = {"Initializing App Rater",
                                            "Initializing GDPR",
                                            "Initializing GameAnalytics",
                                            "Initializing Facebook",
                                            "Initializing ZestAnalytics",
                                            "Initializing TenjinWrapper",
                                            "Initializing Ads with:",
                                            "Initializing Cross Promotion...",
                                            "Initializing A/B test default values"};
    std::vector<std::string> seen;
    for (const auto& entry : log.Entries())
        for (const auto& step : order)
            if (entry.text.find(step) != std::string::npos) seen.push_back(step);
    EXPECT_EQ(seen, order);
}

TEST_F(StartUp, SettingsWithoutThePromotionNeverStartIt) {
    engine::LogCapture log;
    ZestBehaviour* zb = Build(DevelopmentMode::Production);
    zb->config.EnableCrossPromo = false;
    RunUntilStarted(20 * 60);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(log.Contains("Initializing Cross Promotion..."));
    EXPECT_EQ(Zest::CrossPromo::ZestCrossPromo::Info(), nullptr);
}

TEST_F(StartUp, PrototypeStartsNoAttributionAndNoAds) {
    Build(DevelopmentMode::Prototype);
    RunUntilStarted(20 * 60);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Zest::Analytics::TenjinWrapper::IsInitialized());
    int answers = 0;
    // Starts as true so that the false below can only have come from the callback.
    bool got = true;
    Zest::ZestKit::ShowRewardedVideo([&](bool ok) {
        ++answers;
        got = ok;
    });
    EXPECT_EQ(answers, 1);  // at once
    EXPECT_FALSE(got);
    EXPECT_TRUE(Events("tenjin").empty());
}

TEST_F(StartUp, AManuallyAddedGameAnalyticsObjectStopsTheSequence) {
    engine::LogCapture log;
    // Placed in the scene before the start-up component, so it is already there when the sequence
    // begins.
    engine::GameObject::Create("GameAnalytics")->AddComponent<sdk::gameanalytics::GameAnalytics>();
    Build(DevelopmentMode::Production);
    // Longer than the longest wait of about 15 seconds, so a count of 0 means stopped and not
    // merely late.
    RunSeconds(20);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(ZestBehaviour::startCalled);
    EXPECT_TRUE(
        log.Contains(engine::LogChannel::Error,
                     "Looks like GameAnalytics has been added manually to the scene. please remove your "
                     "GameAnalytics object and let ZestBehaviour handle it."));
    EXPECT_FALSE(Zest::Analytics::TenjinWrapper::IsInitialized());
}

TEST_F(StartUp, ResumeBeforeTheSequenceRaisesNoAppResumed) {
    int resumed = 0;
    int id = Zest::ZestKit::AppResumed.Subscribe([&] { ++resumed; });
    auto* zb = Build(DevelopmentMode::Production);
    zb->OnApplicationPause(false);  // before its first run
    EXPECT_EQ(resumed, 0);
    RunFrames(1);
    world.engine->SetApplicationPaused(true);
    world.engine->SetApplicationPaused(false);
    EXPECT_EQ(resumed, 1);
    // The handler refers to a local variable, so it must be gone before the test returns.
    Zest::ZestKit::AppResumed.Unsubscribe(id);
}

TEST_F(StartUp, InvokeConditionChecksDuringTheCallAndCountsSteps) {
    Build(DevelopmentMode::Prototype);
    int ran = 0;
    ZestBehaviour::InvokeCondition([] { return true; }, [&] { ++ran; }, 0, 1);
    EXPECT_EQ(ran, 1);  // before the call returns
    long begin = engine::Time::frameCount();
    long at = -1;
    // The condition never holds, yet the action still runs once the time is up: 5 steps of 12
    // frames, which is 60 frames or one second.
    ZestBehaviour::InvokeCondition([] { return false; }, [&] { at = engine::Time::frameCount(); }, 0, 1);
    RunSeconds(3);
    EXPECT_EQ(at - begin, 5 * FramesPerStep);
}

}  // namespace
}  // namespace zest_test
