#include "zest/ZestAppRater.h"

#include "zest/ZestAnalytics.h"
#include "zest/ZestTestRun.h"

#include <gtest/gtest.h>

using Zest::Analytics::ZestAnalytics;
using Zest::AppRater::ZestAppRater;

namespace {

class ZestAppRaterTest : public zest_test::ZestTestRun {
protected:
    static bool Tried(const engine::LogCapture& capture) {
        return capture.Contains("ZestAppRater: TryToShow");
    }
};

TEST_F(ZestAppRaterTest, AutomaticPromptOnlyFromTheMinimumAtItOrOnAHighScore) {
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
        engine::LogCapture capture;
        ZestAnalytics::OnGamePlayed.Invoke(c.gameCount, c.isHighscore);
        EXPECT_EQ(Tried(capture), c.tried);
    }
}

TEST_F(ZestAppRaterTest, NothingIsTriedBeforeInitialize) {
    engine::LogCapture capture;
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
    EXPECT_EQ(capture.Count("ZestAppRater: TryToShow"), 1);
}

TEST_F(ZestAppRaterTest, ShowsSayThatNoRatingDialogIsAvailable) {
    engine::LogCapture capture;
    ZestAppRater::ForceShow();
    EXPECT_TRUE(
        capture.Contains(engine::LogChannel::Warning,
                         "ZestKit/ZestAppRater: ForceShow: no rating dialog is available in this build."));
}

}  // namespace
