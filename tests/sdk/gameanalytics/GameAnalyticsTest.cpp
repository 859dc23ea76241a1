#include "sdk/gameanalytics/GameAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "sdk/AnalyticsFile.h"
#include "support/TempDataFolder.h"
#include "tests/sdk/ServiceEvents.h"

using namespace sdk::gameanalytics;
using engine::RuntimePlatform;
using nlohmann::json;

namespace {

const std::string kGameKey = "0123456789abcdef0123456789abcdef";
const std::string kSecretKey = "fedcba9876543210fedcba9876543210fedcba98";

class GameAnalyticsTest : public ::testing::Test {
protected:
    GameAnalyticsTest() { engine::Log::SetEchoToStderr(false); }

    static void Configure(RuntimePlatform platform, const std::string& gameKey,
                          const std::string& secretKey) {
        auto& settings = GameAnalytics::SettingsGA();
        int index = settings.IndexOf(platform);
        // A negative index means the platform has no entry yet. An existing entry is reused, so
        // configuring a platform twice changes its keys and adds no second entry.
        if (index < 0) index = settings.AddPlatform(platform);
        settings.UpdateGameKey(index, gameKey);
        settings.UpdateSecretKey(index, secretKey);
        settings.UpdateBuild(index, "1.0.0");
    }

    // Members are built in this order and destroyed in reverse, so the engine lives entirely
    // within the folder's lifetime.
    testsupport::TempDataFolder data{"sdk", testsupport::TempDataFolder::AppData};
    engine::Engine engine;
    engine::LogCapture log;
};

// The event record is never written through a link, of the file or of its folder.
TEST_F(GameAnalyticsTest, TheRecordIsNotWrittenThroughALink) {
    Configure(RuntimePlatform::Android, kGameKey, kSecretKey);
    GameAnalytics::Initialize();
    const std::filesystem::path file = sdk::AnalyticsFile::PathOf("gameanalytics");
    for (const auto& link : {file, file.parent_path()}) {
        SCOPED_TRACE(link.string());
        std::filesystem::remove_all(file.parent_path());
        const std::filesystem::path outside = data / "outside";
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(outside);
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(link == file ? outside / "kept.jsonl" : outside, link);
        GameAnalytics::NewDesignEvent("fs_shown");
        EXPECT_TRUE(std::filesystem::is_empty(outside));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    }
}

TEST_F(GameAnalyticsTest, EventsAreRecordedWithTheirFieldsAndNoKeys) {
    // A second platform is set up although Android is the one running. The record must name
    // Android alone, and the keys given here must not surface either.
    Configure(RuntimePlatform::IPhonePlayer, "iosgamekey", "iossecretkey");
    Configure(RuntimePlatform::Android, kGameKey, kSecretKey);
    GameAnalytics::Initialize();
    ASSERT_TRUE(GameAnalytics::IsInitialized());

    GameAnalytics::NewDesignEvent("fs_shown");
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "1.0.0", "00007");
    // The nullopt leaves progression02 out of the record, and the 12 arrives as the score. The
    // Start event has no score and the Fail event neither, and their records lack those fields.
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Complete, "00007", std::nullopt, 12);
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Fail, "00008");
    // Empty strings are values, unlike nullopt: sdkName and placement are still written, as "".
    GameAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, "", "");
    GameAnalytics::NewErrorEvent(ErrorSeverity::Debug, "video missing");

    const std::vector<json> expected = {
        {{"kind", "initialize"}, {"platform", "Android"}, {"build", "1.0.0"}},
        {{"kind", "design"}, {"eventId", "fs_shown"}},
        {{"kind", "progression"},
         {"status", "Start"},
         {"progression01", "1.0.0"},
         {"progression02", "00007"}},
        {{"kind", "progression"}, {"status", "Complete"}, {"progression01", "00007"}, {"score", 12}},
        {{"kind", "progression"}, {"status", "Fail"}, {"progression01", "00008"}},
        {{"kind", "ad"}, {"action", "Show"}, {"adType", "RewardedVideo"}, {"sdkName", ""}, {"placement", ""}},
        {{"kind", "error"}, {"severity", "Debug"}, {"message", "video missing"}},
    };
    EXPECT_EQ(testsupport::ServiceEvents("gameanalytics"), expected);

    EXPECT_TRUE(log.Contains(engine::LogChannel::Info, "design event fs_shown"));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Info, "progression event Complete 00007 score 12"));
    // Searches the raw text and not the parsed events, so a key would be found in whatever field
    // it was put.
    const std::string record = testsupport::ServiceText("gameanalytics");
    for (const std::string& secret :
         {kGameKey, kSecretKey, std::string("iosgamekey"), std::string("iossecretkey")}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(record.find(secret), std::string::npos);
        EXPECT_FALSE(log.Contains(secret));
    }
}

TEST_F(GameAnalyticsTest, EventsBeforeInitializeAreDropped) {
    GameAnalytics::NewDesignEvent("too_early");
    // The event is dropped but not silently: the warning names it.
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "too_early"));
    EXPECT_TRUE(testsupport::ServiceEvents("gameanalytics").empty());
}

TEST_F(GameAnalyticsTest, InitializeNeedsTheRunningPlatformsKeys) {
    struct Row {
        const char* what;
        RuntimePlatform platform;
        std::string gameKey, secretKey;
    };
    // The first row has both keys, but for a platform that is not running. The second has the
    // right platform and lacks the secret key. Either way Initialize has to refuse.
    const Row rows[] = {{"only another platform", RuntimePlatform::IPhonePlayer, kGameKey, kSecretKey},
                        {"empty secret key", RuntimePlatform::Android, kGameKey, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Engine fresh;  // a clean SDK
        // Removes the warning of the row before, which would otherwise satisfy this row's check.
        log.Clear();
        Configure(row.platform, row.gameKey, row.secretKey);
        GameAnalytics::Initialize();
        EXPECT_FALSE(GameAnalytics::IsInitialized());
        EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "not initialised"));
    }
}

TEST_F(GameAnalyticsTest, InfoLogSwitchGatesTheDetailLines) {
    Configure(RuntimePlatform::Android, kGameKey, kSecretKey);
    GameAnalytics::SettingsGA().infoLogBuild = false;
    GameAnalytics::Initialize();
    GameAnalytics::NewDesignEvent("quiet");
    // Looks through the whole capture, so Initialize must not have written a detail line either.
    EXPECT_FALSE(log.Contains("info: "));
    // Takes effect at the next event without another Initialize, so the switch is read when an
    // event is logged.
    GameAnalytics::SettingsGA().infoLogBuild = true;
    GameAnalytics::NewDesignEvent("chatty");
    EXPECT_TRUE(log.Contains("info: {\"eventId\":\"chatty\""));
}

TEST_F(GameAnalyticsTest, TemplateCopyIsTheOnlySceneObject) {
    auto* templ = engine::GameObject::CreateTemplate("GameAnalytics");
    templ->AddComponent<GameAnalytics>();
    // A template does not count as a scene object, so the search finds nothing until a copy is
    // made.
    EXPECT_EQ(engine::FindObjectOfType<GameAnalytics>(), nullptr);
    auto* copy = engine::Instantiate(templ);
    EXPECT_EQ(engine::FindObjectOfType<GameAnalytics>(), copy->GetComponent<GameAnalytics>());
    // The test does not set this flag itself; the copy has to come with it to outlive a scene
    // change.
    EXPECT_TRUE(copy->dontDestroyOnLoad());
}

}  // namespace
