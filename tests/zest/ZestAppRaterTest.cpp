#include "zest/ZestAppRater.h"

#include "sdk/apprating/AppRating.h"

#include "tests/zest/ZestTestRun.h"
#include "zest/ZestAnalytics.h"

#include <gtest/gtest.h>

using Zest::Analytics::ZestAnalytics;
using Zest::AppRater::ZestAppRater;

namespace {

class ZestAppRaterTest : public zest_test::ZestTestRun {
protected:
    // The log line marks an attempt; it does not tell whether the package then showed the prompt.
    static bool Tried(const engine::LogCapture& capture) {
        return capture.Contains("ZestAppRater: TryToShow");
    }
};

TEST_F(ZestAppRaterTest, AutomaticPromptOnlyFromTheMinimumAtItOrOnAHighScore) {
    // With a minimum of 10, game 9 is too early even with a high score, game 10 tries without one,
    // and game 11 needs one. A minimum of zero or below turns the prompt off, even where the count
    // equals it, as with -3 and -3.
    struct Case {
        int minimum, gameCount;
        bool isHighscore, tried;
    } cases[] = {
        {10, 9, false, false}, {10, 9, true, false},   {10, 10, false, true}, {10, 11, false, false},
        {10, 11, true, true},  {10, 25, true, true},   {0, 0, true, false},   {0, 5, true, false},
        {-3, 5, true, false},  {-3, -3, false, false}, {1, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " " << c.gameCount << " " << c.isHighscore);
        engine::LogCapture quiet;
        ZestAppRater::Initialize("1000000000", "com.zestgames.ballsort", 60, 86400, c.minimum);
        // Begun after Initialize, so that only lines caused by the event are counted.
        engine::LogCapture capture;
        ZestAnalytics::OnGamePlayed.Invoke(c.gameCount, c.isHighscore);
        EXPECT_EQ(Tried(capture), c.tried);
    }
}

TEST_F(ZestAppRaterTest, NothingIsTriedBeforeInitialize) {
    engine::LogCapture capture;
    // Calls the handler directly as well as through the event, so the result does not rest on a
    // missing subscription alone.
    ZestAppRater::OnGamePlayed(10, true);
    ZestAnalytics::OnGamePlayed.Invoke(10, true);
    EXPECT_FALSE(Tried(capture));
    EXPECT_EQ(ZestAppRater::MinimumGamesPlayed(), 0);
}

TEST_F(ZestAppRaterTest, InitializingTwiceTriesOncePerGame) {
    ZestAppRater::Initialize("", "com.zestgames.ballsort", 60, 86400, 2);
    ZestAppRater::Initialize("", "com.zestgames.ballsort", 60, 86400, 2);
    engine::LogCapture capture;
    ZestAnalytics::OnGamePlayed.Invoke(2, false);
    // A second subscription would make this 2.
    EXPECT_EQ(capture.Count("ZestAppRater: TryToShow"), 1);
}

TEST_F(ZestAppRaterTest, InitializeHandsThePackageTheStoreAddressConditionsAndTexts) {
    ZestAppRater::Initialize("1000000000", "com.zestgames.ballsort", 60, 86400, 10);
    auto& package = sdk::apprating::AppRating::Instance();
    EXPECT_EQ(package.storeAddress(), "market://details?id=com.zestgames.ballsort");
    const auto& c = package.conditions();
    EXPECT_EQ(c.minimumAppRuns, 0);
    EXPECT_EQ(c.minimumCustomEvents, 0);
    EXPECT_EQ(c.delayAfterInstallInSeconds, 60);
    EXPECT_EQ(c.delayAfterLaunchInSeconds, 60);
    EXPECT_EQ(c.postponeCooldownInSeconds, 86400);
    EXPECT_TRUE(c.requireInternetConnection);
    const auto& t = package.texts();
    EXPECT_EQ(t.title, "Rate us!");
    EXPECT_EQ(t.message, "Do you enjoy the game?");
    EXPECT_EQ(t.rateButton, "Rate now");
    EXPECT_EQ(t.postponeButton, "Maybe later");
    EXPECT_EQ(t.rejectButton, "No, thanks");
    // An iOS build asks the system's review request.
    EXPECT_TRUE(package.settings().useIOSNativeReviewRequest);
}

TEST_F(ZestAppRaterTest, ForceShowBeforeInitializeReachesThePackageWhichShowsNothing) {
    engine::LogCapture capture;
    ZestAppRater::ForceShow();
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning,
                                 "AppRating: ForceShow: no store address, the prompt is not shown"));
}

}  // namespace
