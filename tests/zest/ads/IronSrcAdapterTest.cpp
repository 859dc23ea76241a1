/*
 * Runs interstitials and rewarded videos against a scripted mediation SDK and checks how each show
 * is answered when events come late, fail or stay away. A test initialises the ads, queues the
 * outcome for the coming show, requests the show and then advances time with RunSeconds. Between
 * advances it reads callback counts, log lines and SDK state, so most checks depend on the exact
 * seconds passed before them. The last tests send real shows through the display conditions, which
 * can refuse an interstitial before it reaches the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestRun.h"
#include "engine/core/Time.h"
#include "zest/ads/InterstitialAdDisplayConditions.h"
#include "zest/ads/ironsrc/IronSrcRewardedVideo.h"
#include "zest/ads/ironsrc/IronSrcWrapper.h"

namespace zest_test {
namespace {

using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;
using Zest::Ads::ZestAds;
using Zest::Ads::IronSrcMediation::IronSrcRewardedVideo;
using Zest::Ads::IronSrcMediation::IronSrcWrapper;

class IronSrcAdapterTest : public AdsTestRun {};

// The first two lines are the possible results of the check made five seconds after a show: False
// when the show has already ended, True when it is still waiting. Only the True result is followed
// by the forced completion.
constexpr const char* TimeoutFalse =
    "ZestKit/InterstitialAd: InterstitialAd - AdUnit: interstitial - Interstitial show timeout: False";
constexpr const char* TimeoutTrue =
    "ZestKit/InterstitialAd: InterstitialAd - AdUnit: interstitial - Interstitial show timeout: True";
constexpr const char* Forced =
    "ZestKit/InterstitialAd: InterstitialAd - AdUnit: interstitial - Interstitial forced to complete after "
    "timeout";

// The time-out check still runs after a normal close. Here it has run by 5.5 s (1 + 4.5), logs
// False and must not call the callback a second time.
TEST_F(IronSrcAdapterTest, AnInterstitialClosedWithinFiveSecondsIsLeftAloneByTheTimeout) {
    InitAds();
    Sdk().QueueInterstitialShow(ShowOutcome::Closed);
    engine::LogCapture log;
    Answers answers;
    ZestAds::ShowInterstitial(answers.Interstitial(), true);
    RunSeconds(1);
    EXPECT_EQ(answers.interstitial, 1);
    RunSeconds(4.5);
    EXPECT_EQ(log.Count(TimeoutFalse), 1);
    EXPECT_FALSE(log.Contains(Forced));
    EXPECT_EQ(answers.interstitial, 1);
}

// A failure report alone does not answer the caller; the time-out does. The report is logged by
// 0.1 s, the caller is still waiting at 4.9 s, and the answer is there at 5.1 s.
TEST_F(IronSrcAdapterTest, AFailedInterstitialShowIsCompletedByTheTimeout) {
    InitAds();
    Sdk().QueueInterstitialShow(ShowOutcome::Failed);
    engine::LogCapture log;
    Answers answers;
    ZestAds::ShowInterstitial(answers.Interstitial(), true);
    RunSeconds(0.1);
    EXPECT_TRUE(
        log.Contains("ZestKit/InterstitialAd: InterstitialAd - AdUnit: interstitial - OnAdFailedCallback"));
    EXPECT_EQ(answers.interstitial, 0);
    RunSeconds(4.8);
    EXPECT_EQ(answers.interstitial, 0);
    RunSeconds(0.2);
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_EQ(log.Count(TimeoutTrue), 1);
    EXPECT_EQ(log.Count(Forced), 1);
    // Ten more seconds leave room for a second forced completion, which must not come, and for the
    // next ad to load.
    RunSeconds(10);
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_TRUE(ZestAds::IsInterstitialAvailable());  // the next one was fetched
}

TEST_F(IronSrcAdapterTest, ACloseAfterTheForcedCompletionFindsNoCallbacks) {
    InitAds();
    // Without auto-completion the ad stays up until PressClose. Combined with the Silent outcome,
    // this leaves the time-out as the only thing that can answer the caller.
    Sdk().SetAutoComplete(false);
    Sdk().QueueInterstitialShow(ShowOutcome::Silent);
    engine::LogCapture log;
    Answers answers;
    ZestAds::ShowInterstitial(answers.Interstitial(), true);
    RunSeconds(5.1);
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_EQ(log.Count(Forced), 1);
    ASSERT_TRUE(Sdk().IsFullScreenAdShowing());  // the network never said a word, the ad is still up
    // The late close still reaches the adapter and is logged, but the callback was already used up
    // by the forced completion, so the count stays at 1.
    Sdk().PressClose();
    RunSeconds(1);
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_TRUE(log.Contains("OnAdClosedCallback"));
}

// The close at 3 s answers the caller although no start was reported. The check at 5 s must then
// see a finished show; otherwise it would force a completion and discard the ad loaded in the
// meantime.
TEST_F(IronSrcAdapterTest, AClosedShowWhoseStartWasNeverReportedIsNotForcedAgain) {
    InitAds();
    Sdk().QueueInterstitialShow(ShowOutcome::Silent);  // closes itself after 3 s
    engine::LogCapture log;
    Answers answers;
    ZestAds::ShowInterstitial(answers.Interstitial(), true);
    RunSeconds(3.2);
    EXPECT_EQ(answers.interstitial, 1);
    RunSeconds(1);
    // At 4.2 s the next ad must already be loaded, before the five-second check. Without that, the
    // last expectation could not show that the check leaves it alone.
    ASSERT_TRUE(ZestAds::IsInterstitialAvailable());
    RunSeconds(2);
    EXPECT_FALSE(log.Contains(Forced));
    EXPECT_TRUE(ZestAds::IsInterstitialAvailable());  // the next ad was not thrown away
}

// The delay is the time in seconds from the close to the reward, and earned is the answer the
// caller should get.
struct LateCase {
    const char* name;
    double delay;
    bool earned;
};

class IronSrcLateReward : public AdsTestRun, public ::testing::WithParamInterface<LateCase> {};

// After a close without a reward the adapter waits about a second before it answers. A reward
// after 0.5 s falls inside that wait and gives true; one after 1.5 s falls outside and gives
// false.
TEST_P(IronSrcLateReward, CountsOnlyWithinASecondOfTheClose) {
    const LateCase& c = GetParam();
    InitAds();
    Sdk().SetLateRewardDelay(c.delay);
    Sdk().QueueRewardedVideoShow(ShowOutcome::Late);
    Answers answers;
    ZestAds::ShowRewardedVideo(answers.Rewarded());
    RunSeconds(5.1);
    // The close must be the latest event so far. This proves that the reward has not arrived yet
    // and that the case really tests a late one.
    ASSERT_EQ(Sdk().deliveredEvents().back(), "RewardedVideoAdClosed");
    // Three seconds cover both the adapter's wait and the slower reward at 1.5 s, so a second
    // answer would show up here too.
    RunSeconds(3);
    EXPECT_EQ(answers.rewarded, std::vector<bool>{c.earned});
    // A reward too late for its show is kept only until the next show.
    EXPECT_TRUE(IronSrcRewardedVideo::reward.has_value());
    RunSeconds(1);
    // The second video is closed early. Starting it clears the stored reward at once, before time
    // advances, so the old reward cannot turn this answer into true.
    Sdk().QueueRewardedVideoShow(ShowOutcome::Closed);
    ZestAds::ShowRewardedVideo(answers.Rewarded());
    EXPECT_FALSE(IronSrcRewardedVideo::reward.has_value());
    RunSeconds(3);
    EXPECT_EQ(answers.rewarded, (std::vector<bool>{c.earned, false}));
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores, and must differ from the others.
INSTANTIATE_TEST_SUITE_P(AfterTheClose, IronSrcLateReward,
                         ::testing::Values(LateCase{"HalfASecond", 0.5, true},
                                           LateCase{"OneAndAHalf", 1.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The checks fall 0, 0.2, 0.4 and 0.6 s after the close. A reward at 0.5 s is missed at 0.4 and
// found at 0.6, so the answer comes 36 frames after the close.
TEST_F(IronSrcAdapterTest, ARewardHalfASecondAfterTheCloseCompletesAtTheThirdStep) {
    InitAds();
    Sdk().SetLateRewardDelay(0.5);
    Sdk().QueueRewardedVideoShow(ShowOutcome::Late);
    // If neither event came, both values would stay at -1 and their difference would be 0, not 36,
    // so the test would fail.
    std::int64_t closedFrame = -1, answeredFrame = -1;
    Sdk().OnRewardedVideoAdClosed.Subscribe([&] { closedFrame = engine::Time::frameCount(); });
    ZestAds::ShowRewardedVideo([&](bool) { answeredFrame = engine::Time::frameCount(); });
    RunSeconds(8);
    // Checks at the close and after each 0.2-s step (12 frames): the reward is first seen at the third.
    EXPECT_EQ(answeredFrame - closedFrame, 3 * 12);
}

TEST_F(IronSrcAdapterTest, AUnitIsInitialisedOnceThroughTheWrapper) {
    InitAds();
    engine::LogCapture log;
    IronSrcWrapper::LoadBannerPluginsForAdUnits(AndroidKey, "banner");
    IronSrcWrapper::LoadRewardedVideoPluginsForAdUnits(AndroidKey, "rewardedvideo");
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                             "ZestKit/IronSrcWrapper: Ad unit for banner banner has already been loaded."));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                             "ZestKit/IronSrcWrapper: Ad unit for rewarded video "
                             "rewardedvideo has already been loaded."));
    // The three initialisations are those of InitAds, one for each unit. The two repeated loads
    // above only warn and add none.
    EXPECT_EQ(Sdk().initCount(), 3);
    // The interstitial goes to the network directly, so the wrapper does not know it.
    EXPECT_TRUE(IronSrcWrapper::ContainsAdUnit("banner"));
    EXPECT_FALSE(IronSrcWrapper::ContainsAdUnit("interstitial"));
    EXPECT_TRUE(IronSrcWrapper::ContainsAdUnit("rewardedvideo"));
}

// The display conditions, fed by real shows.
TEST_F(IronSrcAdapterTest, OnAFreshInstallTheFirstInterstitialWaitsThirtySeconds) {
    InitAds();
    // Advances to 20 s on the engine clock, however long InitAds took, so that the log can be
    // compared with the exact text 20s/30s.
    RunSeconds(20 - engine::Time::unscaledTimeAsDouble());
    engine::LogCapture log;
    Answers answers;
    // Passing false makes the request obey the display conditions; true would skip them. A refused
    // request still calls back at once, so the game is not left waiting.
    ZestAds::ShowInterstitial(answers.Interstitial(), false);
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_TRUE(log.Contains("ZestKit/AdDisplayConditions: FirstInterstitialTooEarly - 20s/30s"));
    EXPECT_TRUE(log.Contains("ZestKit/ZestAds: Interstitial ad display conditions not met."));
    EXPECT_FALSE(Sdk().IsFullScreenAdShowing());
}

TEST_F(IronSrcAdapterTest, AfterTheFirstInterstitialGamesOrTimeAllowTheNext) {
    // Sets both time limits to 30 s and the game count to 2. After the first ad, either enough
    // time or enough games is sufficient.
    ZestAds::SetInterstitialAdsDisplayConditions(30, 30, 2);
    InitAds();
    RunSeconds(30);
    bool knownFirst = false;
    double completedAt = 0;
    // Reads the conditions inside the callback, because only there can the order of the two
    // updates be seen. It also notes the time from which the later waits are measured.
    auto completion = [&] {
        knownFirst = ZestAds::GetInterstitialAdDisplayConditions().FirstInterstitialDisplayed();
        completedAt = engine::Time::unscaledTimeAsDouble();
    };
    // Advances to a given age of the latest completion: if 1 s has passed and 10 is asked for, it
    // runs 9. The age asked for must not have passed already.
    auto runUntilSinceCompletion = [&](double seconds) {
        RunSeconds(seconds - (engine::Time::unscaledTimeAsDouble() - completedAt));
    };
    ZestAds::ShowInterstitial(completion, false);
    RunSeconds(4);
    EXPECT_TRUE(knownFirst);  // the conditions learn of the ad before the game's callback

    runUntilSinceCompletion(10);
    ZestAds::OnGamePlayed();
    engine::LogCapture log;
    Answers answers;
    ZestAds::ShowInterstitial(answers.Interstitial(), false);
    EXPECT_TRUE(log.Contains("InterstitialTooEarlyAndNotEnoughGamesPlayed - 10s/30s - 1/2"));
    EXPECT_FALSE(Sdk().IsFullScreenAdShowing());
    // The second game meets the count of two, so the ad may show although only 10 of the 30
    // seconds have passed.
    ZestAds::OnGamePlayed();
    ZestAds::ShowInterstitial(completion, false);
    EXPECT_TRUE(log.Contains("EnoughGamesWerePlayed - 10s/30s - 2/2"));
    EXPECT_TRUE(Sdk().IsFullScreenAdShowing());
    RunSeconds(4);
    // The single answer came from the refused request. The ad that did show was given the other
    // callback.
    EXPECT_EQ(answers.interstitial, 1);

    // Showing the second ad set the game count back to zero, so at 31 s the time limit alone lets
    // the third ad through.
    runUntilSinceCompletion(31);
    EXPECT_EQ(ZestAds::GetInterstitialAdDisplayConditions().GamesPlayedSinceLastInterstitial(), 0);
    ZestAds::ShowInterstitial(answers.Interstitial(), false);
    EXPECT_TRUE(log.Contains("InterstitialReadyToShow - 31s/30s"));
    EXPECT_TRUE(Sdk().IsFullScreenAdShowing());
}

TEST_F(IronSrcAdapterTest, ARewardedVideoBlocksInterstitialsForFiveSecondsUnlessConditionsAreIgnored) {
    // With all limits at zero the ordinary conditions cannot refuse, which leaves the recent
    // rewarded video as the only possible reason.
    ZestAds::SetInterstitialAdsDisplayConditions(0, 0, 0);
    InitAds();
    Sdk().QueueRewardedVideoShow(ShowOutcome::Closed);
    double completedAt = -1;
    ZestAds::ShowRewardedVideo([&](bool) { completedAt = engine::Time::unscaledTimeAsDouble(); });
    RunSeconds(2);
    ASSERT_GE(completedAt, 0);
    // Moves to 3 s after the video's completion, inside the five-second block, to match the text
    // 3s/5s.
    RunSeconds(3 - (engine::Time::unscaledTimeAsDouble() - completedAt));
    engine::LogCapture log;
    Answers answers;
    ZestAds::ShowInterstitial(answers.Interstitial(), false);
    EXPECT_EQ(answers.interstitial, 1);
    EXPECT_TRUE(log.Contains("RewardedVideoWasPlayedRecently - 3s/5s"));
    EXPECT_FALSE(Sdk().IsFullScreenAdShowing());

    // No time has passed since the refusal, so only the true argument can explain why this ad
    // shows.
    ZestAds::ShowInterstitial(answers.Interstitial(), true);
    EXPECT_TRUE(log.Contains("ZestKit/ZestAds: Displaying an interstitial ad ..."));
    EXPECT_TRUE(Sdk().IsFullScreenAdShowing());
}

}  // namespace
}  // namespace zest_test
