#include "zest/ZestAnalytics.h"

#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "tests/sdk/ServiceEvents.h"
#include "tests/zest/ZestTestRun.h"
#include "zest/TenjinWrapper.h"
#include "zest/ZestGameConfig.h"
#include "zest/ZestKit.h"
#include "zest/crosspromo/AssetModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using nlohmann::json;
using sdk::gameanalytics::GameAnalytics;
using Zest::ZestKit;
using Zest::Analytics::TenjinWrapper;
using Zest::Analytics::ZestAnalytics;

namespace {

class ZestAnalyticsTest : public zest_test::ZestTestRun {
protected:
    ZestAnalyticsTest() {
        engine::LogCapture quiet;
        testsupport::StartGameAnalytics();
        gamePlayed = ZestAnalytics::OnGamePlayed.Subscribe(
            [this](int count, bool isHighscore) { played.emplace_back(count, isHighscore); });
    }
    ~ZestAnalyticsTest() override { ZestAnalytics::OnGamePlayed.Unsubscribe(gamePlayed); }

    // The game-analytics events of one kind, in order.
    static std::vector<json> GameAnalyticsEvents(const std::string& kind) {
        std::vector<json> out;
        for (auto& event : Events("gameanalytics"))
            if (event["kind"] == kind) out.push_back(event);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<json>& events, const char* field) {
        std::vector<std::string> names;
        // The event is const, so operator[] cannot insert a missing key: each event passed in must
        // already have the field.
        for (const auto& event : events) names.push_back(event[field].get<std::string>());
        return names;
    }

    int gamePlayed = 0;
    std::vector<std::pair<int, bool>> played;
};

TEST_F(ZestAnalyticsTest, ProgressionEventsCarryTheLevelAsFiveDigitsAndTheScoreTruncated) {
    // Level 7 is padded to "00007", while 123456 is already longer than five digits and passes
    // uncut. A start carries the level in progression02, behind "1.0.0"; a finish carries it in
    // progression01. The score 12.9 is cut to 12, not rounded to 13.
    ZestKit::OnGameStarted(7);
    ZestKit::OnGameFinished(7, true, 12.9f);
    ZestKit::OnGameStarted(123456);
    ZestKit::OnGameFinished(123456, false, 3.0f);

    auto events = GameAnalyticsEvents("progression");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], (json{{"kind", "progression"},
                               {"status", "Start"},
                               {"progression01", "1.0.0"},
                               {"progression02", "00007"}}));
    EXPECT_EQ(
        events[1],
        (json{{"kind", "progression"}, {"status", "Complete"}, {"progression01", "00007"}, {"score", 12}}));
    EXPECT_EQ(events[2]["progression02"], "123456");
    EXPECT_EQ(events[3],
              (json{{"kind", "progression"}, {"status", "Fail"}, {"progression01", "123456"}, {"score", 3}}));
}

TEST_F(ZestAnalyticsTest, ScoresOutsideTheIntegerRangeAreClamped) {
    // Converting a float outside the int range, or NaN, to int is undefined in C++, so these have
    // to be caught before the cast. -0.9 is in range and truncates towards zero, while NaN is sent
    // as 0.
    const std::pair<float, int> cases[] = {
        {-0.9f, 0},
        {1e12f, std::numeric_limits<int>::max()},
        {-1e12f, std::numeric_limits<int>::min()},
        {std::nanf(""), 0},
    };
    for (const auto& [score, sent] : cases) ZestAnalytics::OnGameFinished(1, true, score);
    auto events = GameAnalyticsEvents("progression");
    ASSERT_EQ(events.size(), std::size(cases));
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i]["score"], cases[i].second) << i;
}

TEST_F(ZestAnalyticsTest, GameCounterAndHighScoreDecideTheGamePlayedEvent) {
    EXPECT_FALSE(ZestAnalytics::HasGameStarted());
    ZestAnalytics::OnGameStarted(0);
    EXPECT_TRUE(ZestAnalytics::HasGameStarted());
    // The fallback of -1 tells a missing key apart from a stored count.
    EXPECT_EQ(engine::SettingsStore::GetInt("ZestKit_GameCount", -1), 1);
    ZestAnalytics::OnGameFinished(0, true, 5.5f);
    EXPECT_FALSE(ZestAnalytics::HasGameStarted());
    EXPECT_FLOAT_EQ(engine::SettingsStore::GetFloat("ZestKit_HighScore", -1), 5.5f);

    ZestAnalytics::OnGameStarted(1);
    ZestAnalytics::OnGameFinished(1, true, 5.5f);  // equal is not new
    ZestAnalytics::OnGameStarted(2);
    ZestAnalytics::OnGameFinished(2, false, 4.0f);
    ZestAnalytics::OnGameStarted(3);
    ZestAnalytics::OnGameFinished(3, true, 6.0f);

    // The first number is the running game count, 1 to 4, not the level, 0 to 3. Against the
    // stored high score, 5.5 is new, the second 5.5 only equals it, 4.0 is below it and 6.0 beats
    // it, so the flag is true for the first and last games only.
    EXPECT_EQ(played, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}, {4, true}}));
    EXPECT_FLOAT_EQ(engine::SettingsStore::GetFloat("ZestKit_HighScore", -1), 6.0f);
}

TEST_F(ZestAnalyticsTest, TheGameCounterStopsAtItsTop) {
    const int top = std::numeric_limits<int>::max();
    // One below the top still counts up to it. At the top the counter stays put, since adding one
    // would overflow a signed int.
    for (const auto& [stored, counted] : std::vector<std::pair<int, int>>{{top - 1, top}, {top, top}}) {
        engine::SettingsStore::SetInt("ZestKit_GameCount", stored);
        ZestAnalytics::OnGameStarted(1);
        EXPECT_EQ(engine::SettingsStore::GetInt("ZestKit_GameCount", -1), counted) << stored;
        ZestAnalytics::OnGameFinished(1, true, 0);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.back().first, counted);
    }
}

TEST_F(ZestAnalyticsTest, GamesPlayedEventsAreQueuedUntilAttributionStartsThenSentAfterConnectAndConsent) {
    // With 1 stored, the next start makes the count 2, so the finish produces 2_games_played.
    engine::SettingsStore::SetInt("ZestKit_GameCount", 1);
    engine::LogCapture capture;
    ZestAnalytics::OnGameStarted(1);
    ZestAnalytics::OnGameFinished(1, true, 1);
    EXPECT_TRUE(capture.Contains("ZestKit/ZestAnalytics: Sending 2_games_played event to Tenjin."));
    ZestKit::TrackTenjinCustomEvent("custom_after");
    // Before initialisation consent goes nowhere; the value given at initialisation applies.
    ZestAnalytics::SetConsent(true);
    EXPECT_TRUE(Events("tenjin").empty());

    // The first argument is the consent and the second turns attribution on. The false given here
    // yields optOut despite the earlier SetConsent(true). The queue is emptied only after init,
    // connect and the consent, in the order the events were added.
    ZestAnalytics::InitializeAnalytics(false, true);
    EXPECT_TRUE(TenjinWrapper::IsInitialized());
    std::vector<json> expected{{{"kind", "init"}},
                               {{"kind", "connect"}},
                               {{"kind", "optOut"}},
                               {{"kind", "event"}, {"name", "2_games_played"}},
                               {{"kind", "event"}, {"name", "custom_after"}}};
    EXPECT_EQ(Events("tenjin"), expected);

    // From now on sent at once; a resume reconnects.
    ZestKit::TrackTenjinCustomEvent("late");
    // A second Connect adds just a connect record: neither the consent nor the queued events are
    // sent again.
    TenjinWrapper::Connect();
    expected.push_back({{"kind", "event"}, {"name", "late"}});
    expected.push_back({{"kind", "connect"}});
    EXPECT_EQ(Events("tenjin"), expected);
}

TEST_F(ZestAnalyticsTest, OnlyTheListedGameCountsReachAttribution) {
    ZestAnalytics::InitializeAnalytics(true, true);
    // The neighbours 9, 11, 99 and 1001 would expose a range test or an off-by-one where exact
    // counts are wanted.
    for (int count : {1, 3, 9, 10, 11, 99, 100, 1000, 1001}) {
        // OnGameStarted adds one, so storing count - 1 makes this game number count.
        engine::SettingsStore::SetInt("ZestKit_GameCount", count - 1);
        ZestAnalytics::OnGameStarted(count);
        ZestAnalytics::OnGameFinished(count, true, 0);
    }
    std::vector<std::string> sent;
    for (auto& event : Events("tenjin"))
        if (event["kind"] == "event") sent.push_back(event["name"]);
    EXPECT_EQ(sent, (std::vector<std::string>{"10_games_played", "100_games_played", "1000_games_played"}));
}

TEST_F(ZestAnalyticsTest, WithoutAttributionEventsStayQueued) {
    // The consent is given but attribution is off, so the wrapper stays uninitialised and the
    // event is held back.
    ZestAnalytics::InitializeAnalytics(true, false);
    ZestKit::TrackTenjinCustomEvent("kept");
    EXPECT_FALSE(TenjinWrapper::IsInitialized());
    EXPECT_TRUE(Events("tenjin").empty());
}

TEST_F(ZestAnalyticsTest, TheAttributionKeyComesFromTheSettingsAssetAndIsNeverWritten) {
    const std::string key = Zest::ZestGameConfig::Load().TenjinApiKey;
    // Makes sure a full key was loaded, because the searches below mean nothing without one.
    ASSERT_EQ(key.size(), 32u);
    engine::LogCapture capture;
    TenjinWrapper::InitWithConsent(true);
    ZestKit::TrackTenjinCustomEvent("event");
    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.text.find(key), std::string::npos) << entry.text;
    std::ifstream in(sdk::AnalyticsFile::PathOf("tenjin"));
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // In an empty file the search would find no key and pass without having proved anything.
    EXPECT_FALSE(all.empty());
    EXPECT_EQ(all.find(key), std::string::npos);
}

TEST_F(ZestAnalyticsTest, WithoutAnAttributionKeyTheServiceStaysOffAndEventsStayQueued) {
    const auto assets = dataFolder / "assets";
    std::filesystem::create_directories(assets);
    // These settings hold an app id but no attribution key, which makes the start of the service
    // fail.
    std::ofstream(assets / "ZestSettings.json") << R"({"ItuneAppId": "1"})";
    engine::Resources::SetRoot(assets.string());
    engine::LogCapture capture;
    // Queued before the attempt, so a start that wrongly went through would send it and show up in
    // the records.
    ZestKit::TrackTenjinCustomEvent("kept");
    TenjinWrapper::InitWithConsent(true);
    // The root is changed back and the settings loaded again before the checks, so that the ones
    // without a key are not the last loaded.
    engine::Resources::SetRoot("");
    Zest::ZestGameConfig::Load();

    EXPECT_TRUE(capture.Contains(engine::LogChannel::Error,
                                 "ZestKit/TenjinWrapper: The attribution service could not be started"));
    EXPECT_FALSE(TenjinWrapper::IsInitialized());
    EXPECT_TRUE(Events("tenjin").empty());
}

TEST_F(ZestAnalyticsTest, AdAndDesignEventsGoToEveryService) {
    // One row per call, with the name expected at each service. The names can differ: a banner
    // click is bn_click for Firebase but banner_click as a design event. Only the two shown calls
    // also produce an ad event; clicks do not.
    struct Case {
        std::function<void()> call;
        const char* firebase;
        const char* design;
        const char* adType;  // null: no ad event
    } cases[] = {
        {&ZestAnalytics::OnFsShown, "fs_shown", "fs_shown", "Interstitial"},
        {&ZestAnalytics::OnRvShown, "rv_shown", "rv_shown", "RewardedVideo"},
        {&ZestAnalytics::OnFSClicked, "fs_click", "fs_click", nullptr},
        {&ZestAnalytics::OnRVClicked, "rv_click", "rv_click", nullptr},
        {&ZestAnalytics::OnBNClicked, "bn_click", "banner_click", nullptr},
    };
    // The expected lists grow in call order and are compared whole after the loop.
    std::vector<std::string> firebase, design;
    std::vector<json> ads;
    for (const auto& c : cases) {
        c.call();
        firebase.push_back(c.firebase);
        design.push_back(c.design);
        if (c.adType)
            ads.push_back({{"kind", "ad"},
                           {"action", "Show"},
                           {"adType", c.adType},
                           {"sdkName", ""},
                           {"placement", ""}});
    }
    EXPECT_EQ(Names(Events("firebase"), "name"), firebase);
    EXPECT_EQ(Names(GameAnalyticsEvents("design"), "eventId"), design);
    EXPECT_EQ(GameAnalyticsEvents("ad"), ads);
}

TEST_F(ZestAnalyticsTest, CustomAndCrossPromotionEvents) {
    Zest::CrossPromo::AssetModel asset;
    // The space shows that the game's name is appended to the event id unchanged, giving
    // "Cross_Promo_Show_Tile Match".
    asset.game.name = "Tile Match";
    engine::LogCapture capture;
    ZestKit::TrackCustomEvent("RewardedVideo_Hint_Click");
    ZestAnalytics::OnCrossPromoShown(asset);
    ZestAnalytics::OnCrossPromoClick(asset);
    ZestAnalytics::OnCrossPromoError("download failed");

    EXPECT_TRUE(capture.Contains(
        "ZestKit/ZestAnalytics: Sending custom event to GameAnalytics : RewardedVideo_Hint_Click"));
    EXPECT_EQ(Names(GameAnalyticsEvents("design"), "eventId"),
              (std::vector<std::string>{"RewardedVideo_Hint_Click", "Cross_Promo_Show_Tile Match",
                                        "Cross_Promo_Click_Tile Match"}));
    // The error goes out as an error event of severity Debug and adds nothing to the design events
    // checked above.
    const json error{{"kind", "error"}, {"severity", "Debug"}, {"message", "download failed"}};
    EXPECT_EQ(GameAnalyticsEvents("error"), std::vector<json>{error});
}

}  // namespace
