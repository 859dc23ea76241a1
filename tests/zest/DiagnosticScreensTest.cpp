// The developer screens of the publisher layer: the remote-configuration screen's log and fetch report,
// and the ads screen's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/zest/ZestTestRun.h"
#include "tests/zest/ads/AdsTestRun.h"
#include "zest/TestAds.h"
#include "zest/TestFirebaseRemoteConfig.h"
#include "zest/ZestABTest.h"
#include "zest/ZestKit.h"
#include "zest/ads/InterstitialAdDisplayConditions.h"

namespace {

using sdk::remoteconfig::DependencyStatus;
using sdk::remoteconfig::RemoteConfig;
using Zest::TestFirebaseRemoteConfig;

constexpr int kMax = TestFirebaseRemoteConfig::kMaxLogSize;

TEST(TestFirebaseRemoteConfigLog, KeepsTheNewestCharactersCutAtALineBreak) {
    const std::string line(100, 'a');
    struct Case {
        const char* what;
        std::string log;
        std::string expected;
    } cases[] = {
        {"short logs stay", "one\ntwo\n", "one\ntwo\n"},
        {"exactly the limit", std::string(kMax - 1, 'x') + "\n", std::string(kMax - 1, 'x') + "\n"},
        // 200 lines of 101 characters: the partial first line goes, whole lines stay.
        {"whole lines from the start go",
         [&] {
             std::string s;
             for (int i = 0; i < 200; ++i) s += line + "\n";
             return s;
         }(),
         [&] {
             std::string s;
             for (int i = 0; i < kMax / 101; ++i) s += line + "\n";
             return s;
         }()},
        // The cut falls exactly at the start of a line: that line fits whole and stays.
        {"a cut at a line start", "first\n" + std::string(kMax - 1, 'z') + "\n",
         std::string(kMax - 1, 'z') + "\n"},
        {"a cut at a line start, two lines kept",
         "gone\n" + std::string(kMax / 2 - 1, 'a') + "\n" + std::string(kMax - kMax / 2 - 1, 'b') + "\n",
         std::string(kMax / 2 - 1, 'a') + "\n" + std::string(kMax - kMax / 2 - 1, 'b') + "\n"},
        // One entry longer than the limit keeps its end instead of emptying the log.
        {"one long entry", "start\n" + std::string(kMax + 500, 'y') + "\n",
         std::string(kMax - 1, 'y') + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string trimmed = TestFirebaseRemoteConfig::Trimmed(c.log);
        EXPECT_LE(trimmed.size(), std::size_t(kMax));
        EXPECT_EQ(trimmed, c.expected);
    }
}

class DiagnosticScreensTest : public zest_test::ZestTestRun {
protected:
    DiagnosticScreensTest() {
        RemoteConfig::Instance().Reset();
        RemoteConfig::Instance().SetFetchLatency(0);
    }
    ~DiagnosticScreensTest() override { RemoteConfig::Instance().Reset(); }

    TestFirebaseRemoteConfig* StartScreen() {
        auto* screen =
            engine::GameObject::Create("RemoteConfigScreen")->AddComponent<TestFirebaseRemoteConfig>();
        RunFrames(3);
        return screen;
    }
    // Fetches and lets the screen hear of the result.
    void Fetch(TestFirebaseRemoteConfig* screen) {
        screen->FetchDataAsync();
        RunFrames(2);
    }
    // For a fetch that ends after its latency.
    void RunUntilLogged(TestFirebaseRemoteConfig* screen, const std::string& text) {
        for (int i = 0; i < 1000 && screen->logText.find(text) == std::string::npos; ++i) RunFrames(1);
    }
};

TEST_F(DiagnosticScreensTest, ReportsEachWayAFetchCanEnd) {
    struct Case {
        const char* what;
        std::function<void()> script;
        const char* first;
        const char* status;
    } cases[] = {
        {"success", [] {}, "Fetch completed successfully!", "Remote data loaded and ready (last fetch time "},
        {"throttled", [] { RemoteConfig::Instance().ThrottleNextFetch(std::chrono::hours(1)); },
         "Fetch encountered an error.", "Fetch throttled until "},
        {"error", [] { RemoteConfig::Instance().FailNextFetch(); }, "Fetch encountered an error.",
         "Fetch failed for unknown reason"},
    };
    TestFirebaseRemoteConfig* screen = StartScreen();
    ASSERT_TRUE(screen->isFirebaseInitialized);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen->logText.clear();
        c.script();
        Fetch(screen);
        EXPECT_EQ(screen->logText.rfind("Fetching data...\n", 0), 0u) << screen->logText;
        EXPECT_NE(screen->logText.find(std::string(c.first) + "\n" + c.status), std::string::npos)
            << screen->logText;
    }
}

// The screen's fetch takes no cached values: a value changed at the service a moment after the last fetch
// is what the next one brings.
TEST_F(DiagnosticScreensTest, EachFetchOfTheScreenAsksTheServiceAfresh) {
    const std::filesystem::path source = dataFolder.parent_path() / "remote.json";
    std::ofstream(source) << R"({"Difficulty": 3})";
    RemoteConfig::Instance().SetSource(source.string());
    TestFirebaseRemoteConfig* screen = StartScreen();
    Fetch(screen);
    EXPECT_EQ(RemoteConfig::Instance().GetValue("Difficulty").LongValue(), 3);
    std::ofstream(source, std::ios::trunc) << R"({"Difficulty": 4})";
    Fetch(screen);
    EXPECT_EQ(RemoteConfig::Instance().GetValue("Difficulty").LongValue(), 4);
}

TEST_F(DiagnosticScreensTest, ACanceledFetchAndAFetchStillRunningAreSaidSo) {
    TestFirebaseRemoteConfig* screen = StartScreen();
    RemoteConfig::Instance().SetNeverCompleteFetches(true);
    screen->FetchDataAsync();
    RemoteConfig::Instance().CancelPendingFetches();
    RunFrames(2);
    EXPECT_NE(screen->logText.find("Fetch canceled.\nFetch failed for unknown reason"), std::string::npos)
        << screen->logText;

    // A fetch ends while a later one is under way.
    screen->logText.clear();
    RemoteConfig::Instance().SetNeverCompleteFetches(false);
    RemoteConfig::Instance().SetFetchLatency(0.05);
    screen->FetchDataAsync();
    RemoteConfig::Instance().SetNeverCompleteFetches(true);
    screen->FetchDataAsync();
    RunUntilLogged(screen, "Latest Fetch call still pending.");
    EXPECT_NE(screen->logText.find("Fetch completed successfully!\nLatest Fetch call still pending."),
              std::string::npos)
        << screen->logText;
    RemoteConfig::Instance().CancelPendingFetches();
}

TEST_F(DiagnosticScreensTest, TheScreensDefaultsLeaveTheGamesDefaultsIntact) {
    Zest::ZestABTest::InitABTest();
    TestFirebaseRemoteConfig* screen = StartScreen();
    ASSERT_TRUE(screen->isFirebaseInitialized);
    auto& config = RemoteConfig::Instance();
    const auto keys = config.GetKeys();
    for (const char* key : {"Difficulty", "LevelsPlayedToShowUnlock", "LevelsPlayedToShowOffer",
                            "InterstitialAfterLevel", "InterstitialAdsDisplayConditions"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    EXPECT_EQ(config.GetValue("Difficulty").LongValue(), Zest::ZestABTest::DefaultDifficulty);
    EXPECT_EQ(config.GetValue("InterstitialAdsDisplayConditions").StringValue(),
              Zest::ZestABTest::DefaultInterstitialAdsDisplayConditions);

    screen->logText.clear();
    screen->DisplayAllKeys();
    EXPECT_EQ(screen->logText.rfind("Current Keys:\n    Difficulty\n", 0), 0u) << screen->logText;
    screen->logText.clear();
    screen->DisplayData();
    EXPECT_EQ(screen->logText.rfind("Current Data:\nDifficulty: ", 0), 0u) << screen->logText;
}

TEST_F(DiagnosticScreensTest, WithoutTheDependenciesTheScreenSaysWhy) {
    RemoteConfig::Instance().SetDependencyStatus(DependencyStatus::UnavailableMissing);
    engine::LogCapture capture;
    TestFirebaseRemoteConfig* screen = StartScreen();
    EXPECT_FALSE(screen->isFirebaseInitialized);
    EXPECT_EQ(screen->dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "Could not resolve all Firebase dependencies: "));
}

TEST_F(DiagnosticScreensTest, TheAdsScreenWritesItsLinesAndStartsWithTheAdButtonsOff) {
    engine::GameObject* root = engine::GameObject::Create("TestAds");
    root->SetActive(false);
    auto* ads = root->AddComponent<Zest::TestAds>();
    auto button = [&](const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Button>();
    };
    ads->btnShowBanner = button("banner");
    ads->btnShowInterstitial = button("interstitial");
    ads->btnShowRewardedVideo = button("rewarded");
    root->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(ads->btnShowBanner->interactable);
    EXPECT_FALSE(ads->btnShowInterstitial->interactable);
    EXPECT_FALSE(ads->btnShowRewardedVideo->interactable);

    // No ads objects here: the full-screen shows answer at once; the banner waits for the ads SDK.
    struct Case {
        engine::Button* button;
        const char* asked;
        const char* answered;
    } cases[] = {{ads->btnShowInterstitial.get(), "SHOW INTERSTITIAL", "SHOWN INTERSTITIAL"},
                 {ads->btnShowRewardedVideo.get(), "SHOW REWARD", "SHOWN REWARD"},
                 {ads->btnShowBanner.get(), "SHOW BANNER", nullptr}};
    for (const auto& c : cases) {
        engine::LogCapture capture;
        c.button->onClick.Invoke();
        RunFrames(2);
        const auto lines = capture.Lines(engine::LogChannel::Info);
        auto at = [&](const char* text) { return std::find(lines.begin(), lines.end(), std::string(text)); };
        EXPECT_NE(at(c.asked), lines.end()) << c.asked;
        if (!c.answered) continue;
        EXPECT_NE(at(c.answered), lines.end()) << c.answered;
        EXPECT_LT(at(c.asked), at(c.answered)) << c.asked;
    }
}

// The ads screen is for trying the ads: its interstitial shows at once, the display conditions (here the
// first launch's 30 s) not asked.
class AdsScreenTest : public zest_test::AdsTestRun {};

TEST_F(AdsScreenTest, TheInterstitialButtonShowsOneWhateverTheConditions) {
    InitAds();
    Zest::ZestKit::SetInterstitialAdsDisplayConditions("30;30;2");
    engine::GameObject* root = engine::GameObject::Create("TestAds");
    root->SetActive(false);
    auto* ads = root->AddComponent<Zest::TestAds>();
    ads->btnShowInterstitial = engine::GameObject::Create("interstitial")->AddComponent<engine::Button>();
    root->SetActive(true);
    RunFrames(1);
    ASSERT_FALSE(Zest::ZestKit::IsInterstitialAvailable() &&
                 Zest::Ads::ZestAds::GetInterstitialAdDisplayConditions().AreConditionsMet());
    ASSERT_TRUE(Zest::ZestKit::IsInterstitialAvailable());
    engine::LogCapture log;
    ads->btnShowInterstitial->onClick.Invoke();
    EXPECT_TRUE(Sdk().IsFullScreenAdShowing());
    RunSeconds(6);
    EXPECT_TRUE(log.Contains(engine::LogChannel::Info, "SHOWN INTERSTITIAL"));
}

}  // namespace
