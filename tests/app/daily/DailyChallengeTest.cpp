// The daily challenge played in the real scene: the Daily button opens today's board beside the level
// (no interstitial on the way) and back leaves the level as it was; a win, played by drags, records the
// day and pays its coins once whatever the doubling video does, also when the run is killed on the win
// screen; the publisher layer hears of it as a game under the date; a won day says "Come back tomorrow".
#include "daily/DailyChallenge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/DailyScreensBuilder.h"
#include "daily/DailyBoard.h"
#include "daily/DailyDate.h"
#include "daily/DailyStreak.h"
#include "daily/DailyWinScreen.h"
#include "engine/core/UtcClock.h"
#include "flow/BackButton.h"
#include "flow/PendingWin.h"
#include "progress/Ledger.h"
#include "puzzle/LevelSource.h"
#include "screens/GameScene.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "tests/app/screens/GameScreensWorld.h"
#include "tests/sdk/ServiceEvents.h"
#include "tests/sdk/VideoOutcomes.h"
#include "zest/ZestABTest.h"
#include "zest/ZestKit.h"
#include "zest/ads/InterstitialAdDisplayConditions.h"
#include "zest/ads/ZestAds.h"

namespace dailytest {
namespace {

using engine::SettingsStore;
using sdk::mediation::IronSource;
using Zest::DailyStreak;
using Zest::GameState;
using Zest::PlayerProgress;

constexpr std::int64_t Today = 20822;  // Monday 2027-01-04
constexpr int SavedLevel = 4;

std::vector<std::string> PaidCoins() {
    std::vector<std::string> paid;
    for (const auto& e : Zest::Ledger::Entries(Zest::Ledger::Balance::Coins))
        if (e.reason != Zest::Ledger::CARRIED) paid.push_back(e.reason + " " + std::to_string(e.amount));
    return paid;
}

// The whole scene with the daily challenge, handed over at level 4 with 50 coins, on 2027-01-04 at 10:00
// UTC (again at every launch).
struct DailyWorld : screenstest::GameWorld {
    explicit DailyWorld(const std::function<void()>& preset = nullptr, int level = SavedLevel)
        : GameWorld(level, true, 540, 1170, Preset(preset), [] {
              engine::UtcClock::Set(Today * Zest::DailyDate::SecondsPerDay + 10 * 3600);
              app::scene::BuildDailyScreens(Zest::GameController::SharedInstance());
          }) {}

    static std::function<void()> Preset(std::function<void()> more) {
        return [more] {
            PlayerProgress::ChangeBalance(Zest::Ledger::Balance::Coins, 50, Zest::Ledger::Reason::Adjust);
            PlayerProgress::SetLevelStars({3, 2, 3, 2});
            if (more) more();
        };
    }
    static Zest::DailyChallenge* Daily() { return engine::FindObjectOfType<Zest::DailyChallenge>(); }
    static Zest::DailyWinScreen* WinScreen() { return Daily()->winScreen.get(); }

    void TapDaily() {
        Tap(Daily()->btnDaily.get());
        world.RunSeconds(0.5);
    }
    // Plays the solver's moves by drags until the board is won and the flow has entered the win.
    bool PlayToTheWin() {
        Zest::LevelController* level = board.levelController;
        for (int guard = 0; guard < 200 && !level->IsWon(); ++guard) {
            const std::optional<Zest::BallMove> move = level->NextMove();
            if (!move) return false;
            DragTopBall(level->Boxes()[std::size_t(move->from)].get(),
                        level->Boxes()[std::size_t(move->to)].get());
            world.RunSeconds(0.5);
        }
        return world.RunUntil([] { return Zest::GameController::GameState == GameState::WIN; }, 60 * 10) &&
               world.RunUntil([] { return WinScreen()->IsShown(); }, 60);
    }
    // The daily board won as the flow sees it.
    void ForceWin() {
        game->StartGame();
        game->WinGame();
        world.RunSeconds(0.5);
    }
    // Presses collect once it shows, and waits for the level to be back.
    bool CollectAndReturn() {
        if (!world.RunUntil([] { return Shown(WinScreen()->btnCollect.get()); }, 60 * 5)) return false;
        Tap(WinScreen()->btnCollect.get());
        return world.RunUntil(
            [this] { return !Daily()->IsPlaying() && Zest::GameController::GameState == GameState::READY; },
            60 * 10);
    }
    // The level's board as the level source gives it.
    static std::string LevelBoard() {
        return Json(Zest::LevelSource(Zest::ZestABTest::DefaultDifficulty)
                        .Load(SavedLevel, Zest::ZestABTest::Difficulty()));
    }
    std::string BoardShown() const { return Json(*board.levelController->LevelData()); }
    static std::string Json(const Zest::Data& data) {
        nlohmann::json json = data;
        return json.dump();
    }
    // So that the progression events are recorded.
    static void StartAnalytics() {
        if (!sdk::gameanalytics::GameAnalytics::IsInitialized()) testsupport::StartGameAnalytics();
    }
    static std::vector<nlohmann::json> Progression() {
        std::vector<nlohmann::json> out;
        for (auto& e : testsupport::ServiceEvents("gameanalytics"))
            if (e["kind"] == "progression") out.push_back(e);
        return out;
    }
};

TEST(DailyChallenge, OpensTodaysBoardBesideTheLevelAndBackLeavesTheLevelAsItWas) {
    DailyWorld w;
    DailyWorld::StartAnalytics();
    // An interstitial would be allowed at once, and one is ready.
    Zest::ZestKit::SetInterstitialAdsDisplayConditions(0, 0, 0);
    ASSERT_TRUE(w.world.RunUntil([] { return Zest::ZestKit::IsInterstitialAvailable(); }, 60 * 10));
    const std::string levelBoard = w.BoardShown();
    ASSERT_EQ(levelBoard, DailyWorld::LevelBoard());
    EXPECT_TRUE(DailyWorld::Shown(w.Daily()->btnDaily.get()));

    struct Way {
        const char* name;
        std::function<void(DailyWorld&)> back;
        bool afterAMove;
    };
    const Way ways[] = {
        {"its button, waiting", [](DailyWorld& d) { d.Tap(d.Daily()->btnBack.get()); }, false},
        {"its button, in play", [](DailyWorld& d) { d.Tap(d.Daily()->btnBack.get()); }, true},
        {"the back key, in play", [](DailyWorld& d) { d.screens.backButton->GoBack(); }, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        w.TapDaily();
        ASSERT_TRUE(w.Daily()->IsPlaying());
        EXPECT_EQ(w.BoardShown(), DailyWorld::Json(Zest::DailyBoard::BoardOf(Today)));
        EXPECT_FALSE(IronSource::Agent().IsFullScreenAdShowing());
        EXPECT_FALSE(w.world.log.Contains("Displaying an interstitial"));
        EXPECT_EQ(w.screens.gameScene->txtLevelDesign2->text, "Daily");
        EXPECT_FALSE(DailyWorld::Shown(w.Daily()->btnDaily.get()));
        EXPECT_FALSE(DailyWorld::Shown(w.Daily()->progressReset));
        EXPECT_TRUE(DailyWorld::Shown(w.Daily()->btnBack.get()));
        EXPECT_FALSE(DailyWorld::Shown(w.screens.gameScene->btnShop));
        if (way.afterAMove) {
            const std::optional<Zest::BallMove> move = w.board.levelController->NextMove();
            ASSERT_TRUE(move);
            w.DragTopBall(w.board.levelController->Boxes()[std::size_t(move->from)].get(),
                          w.board.levelController->Boxes()[std::size_t(move->to)].get());
            w.world.RunSeconds(0.5);
            ASSERT_EQ(Zest::GameController::GameState, GameState::PLAY);
            EXPECT_FALSE(DailyWorld::Shown(w.screens.gameScene->btnSkip));
            ASSERT_FALSE(DailyWorld::Progression().empty());
            EXPECT_EQ(DailyWorld::Progression().back()["progression02"], "20270104");
            // The reset button plays the daily board again, without an interstitial either.
            w.Tap(w.screens.gameScene->btnResetLevel.get());
            w.world.RunSeconds(0.5);
            EXPECT_EQ(w.BoardShown(), DailyWorld::Json(Zest::DailyBoard::BoardOf(Today)));
            EXPECT_FALSE(IronSource::Agent().IsFullScreenAdShowing());
            w.DragTopBall(w.board.levelController->Boxes()[std::size_t(move->from)].get(),
                          w.board.levelController->Boxes()[std::size_t(move->to)].get());
            w.world.RunSeconds(0.5);
        }
        way.back(w);
        w.world.RunSeconds(0.5);
        EXPECT_FALSE(w.Daily()->IsPlaying());
        EXPECT_EQ(Zest::GameController::GameState, GameState::READY);
        EXPECT_EQ(w.BoardShown(), levelBoard);
        EXPECT_EQ(w.screens.gameScene->txtLevelDesign2->text, "Level 5");
        EXPECT_EQ(PlayerProgress::Level(), SavedLevel);
        EXPECT_EQ(PlayerProgress::Gem(), 50);
        EXPECT_EQ(PlayerProgress::LevelStars(), (std::vector<int>{3, 2, 3, 2}));
        EXPECT_FALSE(SettingsStore::HasKey(DailyStreak::LastWonKey));
        EXPECT_TRUE(DailyWorld::Shown(w.Daily()->btnDaily.get()));
        EXPECT_TRUE(DailyWorld::Shown(w.Daily()->progressReset));
        EXPECT_FALSE(IronSource::Agent().IsFullScreenAdShowing());
    }
}

TEST(DailyChallenge, AWinPlayedByDragsRecordsTheDayAndPaysItsCoinsOnce) {
    DailyWorld w;
    DailyWorld::StartAnalytics();
    const int gamesBefore =
        Zest::Ads::ZestAds::GetInterstitialAdDisplayConditions().GamesPlayedSinceLastInterstitial();
    const int keysBefore = PlayerProgress::ChestTreasureKeys();
    w.TapDaily();
    ASSERT_TRUE(w.PlayToTheWin());

    EXPECT_EQ(DailyStreak::LastWon(), Today);
    EXPECT_EQ(DailyStreak::Streak(), 1);
    EXPECT_EQ(DailyStreak::BestStreak(), 1);
    EXPECT_EQ(PlayerProgress::Gem(), 75);
    EXPECT_EQ(PaidCoins(), (std::vector<std::string>{"adjust 50", "daily 25"}));
    // A game to the publisher layer, under the date; not a level's win.
    const std::vector<nlohmann::json> progression = DailyWorld::Progression();
    ASSERT_GE(progression.size(), 2u);
    EXPECT_EQ(progression.back()["status"], "Complete");
    EXPECT_EQ(progression.back()["progression01"], "20270104");
    EXPECT_EQ(Zest::Ads::ZestAds::GetInterstitialAdDisplayConditions().GamesPlayedSinceLastInterstitial(),
              gamesBefore + 1);
    EXPECT_FALSE(w.win->IsShown());
    EXPECT_FALSE(SettingsStore::HasKey(Zest::PendingWin::KEY));
    EXPECT_EQ(PlayerProgress::ChestTreasureKeys(), keysBefore);
    EXPECT_EQ(w.WinScreen()->txtStreak->text, "1 day in a row");
    EXPECT_EQ(w.WinScreen()->txtReward->text, "+25");

    ASSERT_TRUE(w.CollectAndReturn());
    EXPECT_EQ(PlayerProgress::Level(), SavedLevel);
    EXPECT_EQ(w.BoardShown(), DailyWorld::LevelBoard());
    EXPECT_EQ(w.screens.gameScene->txtGem->text, "75");
    EXPECT_EQ(w.Daily()->txtStreak->text, "1");
    EXPECT_TRUE(DailyWorld::Shown(w.Daily()->streakBadge));

    // Won today: the button says so, with the time left to 00:00 UTC, and opens no board.
    w.TapDaily();
    EXPECT_TRUE(w.Daily()->ComeBackShown());
    EXPECT_FALSE(w.Daily()->IsPlaying());
    EXPECT_EQ(w.Daily()->txtTimeLeft->text,
              Zest::DailyChallenge::TimeLeftText((Today + 1) * 86400 - engine::UtcClock::Now()));
    EXPECT_EQ(PaidCoins().size(), 2u);
    w.Tap(w.Daily()->btnComeBackClose.get());
    w.world.RunSeconds(0.5);
    EXPECT_FALSE(w.Daily()->ComeBackShown());
}

TEST(DailyChallenge, TheDayIsPaidOnceForEveryOutcomeOfTheDoublingVideo) {
    for (const testsupport::VideoOutcome& o : testsupport::kVideoOutcomes) {
        SCOPED_TRACE(o.name);
        DailyWorld w;
        w.TapDaily();
        w.ForceWin();
        ASSERT_TRUE(w.WinScreen()->IsShown());
        IronSource::Agent().SetLateRewardDelay(o.lateReward);
        IronSource::Agent().QueueRewardedVideoShow(o.outcome);
        ASSERT_TRUE(w.world.RunUntil([] { return Zest::ZestKit::IsRewardedVideoAvailable(); }, 60 * 30));
        w.Tap(w.WinScreen()->btnWatchRewardVideo.get());
        // A second press while the video runs asks nothing.
        if (!w.WinScreen()->VideoOffer().Live()) w.WinScreen()->HandleOnButton_WatchRewardVideoClick();
        w.world.RunSeconds(20);
        std::vector<std::string> paid{"adjust 50", "daily 25"};
        if (o.paid) paid.push_back("dailyvideo 25");
        EXPECT_EQ(PaidCoins(), paid);
        if (w.WinScreen()->IsShown()) {
            EXPECT_FALSE(o.paid);
            ASSERT_TRUE(w.CollectAndReturn());
        }
        EXPECT_FALSE(w.Daily()->IsPlaying());
        EXPECT_EQ(PlayerProgress::Gem(), o.paid ? 100 : 75);
        // The day is done: neither the button nor a new run pays it again.
        w.TapDaily();
        EXPECT_TRUE(w.Daily()->ComeBackShown());
        w.Relaunch();
        w.TapDaily();
        EXPECT_FALSE(w.Daily()->IsPlaying());
        EXPECT_EQ(PaidCoins(), paid);
        EXPECT_EQ(Zest::Ledger::Total(Zest::Ledger::Balance::Coins), PlayerProgress::Gem());
    }
}

TEST(DailyChallenge, ARunKilledOnTheDailyWinScreenKeepsTheWinAndNothingMore) {
    DailyWorld w;
    w.TapDaily();
    w.ForceWin();
    ASSERT_TRUE(w.WinScreen()->IsShown());
    w.Relaunch();
    EXPECT_EQ(DailyStreak::LastWon(), Today);
    EXPECT_EQ(DailyStreak::Streak(), 1);
    EXPECT_EQ(PaidCoins(), (std::vector<std::string>{"adjust 50", "daily 25"}));
    // The level is where it was: no level's win was on record.
    EXPECT_EQ(PlayerProgress::Level(), SavedLevel);
    EXPECT_EQ(PlayerProgress::LevelStars(), (std::vector<int>{3, 2, 3, 2}));
    EXPECT_EQ(w.BoardShown(), DailyWorld::LevelBoard());
    EXPECT_EQ(w.Daily()->txtStreak->text, "1");
    w.TapDaily();
    EXPECT_TRUE(w.Daily()->ComeBackShown());
    w.Relaunch();
    EXPECT_EQ(PlayerProgress::Gem(), 75);
}

TEST(DailyChallenge, TheTimeLeftIsInWholeMinutesRoundedUp) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "Next board in 1 min"},    {1, "Next board in 1 min"},
        {60, "Next board in 1 min"},   {61, "Next board in 2 min"},
        {3599, "Next board in 1 h"},   {3601, "Next board in 1 h 1 min"},
        {86400, "Next board in 24 h"}, {50340, "Next board in 13 h 59 min"},
        {50341, "Next board in 14 h"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Zest::DailyChallenge::TimeLeftText(seconds), text) << seconds;
}

// The first level is the tutorial's: its play button sits where the Daily button would.
TEST(DailyChallenge, TheDailyButtonShowsFromTheSecondLevelOn) {
    DailyWorld w(nullptr, 0);
    EXPECT_FALSE(DailyWorld::Shown(w.Daily()->btnDaily.get()));
    w.Relaunch();
    PlayerProgress::SetLevel(1);
    w.world.RunFrames(2);
    EXPECT_TRUE(DailyWorld::Shown(w.Daily()->btnDaily.get()));
}

TEST(DailyChallenge, AStoredDayAfterTodayReadsAsToday) {
    DailyWorld w([] {
        SettingsStore::SetInt(DailyStreak::LastWonKey, int(Today + 2));
        SettingsStore::SetInt(DailyStreak::StreakKey, 4);
        SettingsStore::SetInt(DailyStreak::BestStreakKey, 6);
    });
    EXPECT_EQ(w.Daily()->txtStreak->text, "4");
    w.TapDaily();
    EXPECT_FALSE(w.Daily()->IsPlaying());
    ASSERT_TRUE(w.Daily()->ComeBackShown());
    // Playable again the day after the stored one.
    EXPECT_EQ(w.Daily()->txtTimeLeft->text, "Next board in 62 h");
    EXPECT_EQ(w.Daily()->txtComeBackStreak->text, "Streak: 4   Best: 6");
    EXPECT_EQ(PlayerProgress::Gem(), 50);
}

}  // namespace
}  // namespace dailytest
