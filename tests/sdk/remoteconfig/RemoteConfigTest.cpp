#include "sdk/remoteconfig/RemoteConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Resources.h"
#include "support/TempDataFolder.h"
#include "tests/engine/net/LocalHttpServer.h"

using namespace sdk::remoteconfig;
using namespace std::chrono_literals;

namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    // The body runs after data and engine are built, and Reset clears what an earlier test left in
    // the shared instance.
    RemoteConfigTest() {
        engine::Log::SetEchoToStderr(false);
        config().Reset();
    }
    // Resets before the members go, so the service is idle by the time the engine and the folder
    // are destroyed.
    ~RemoteConfigTest() override { config().Reset(); }

    static RemoteConfig& config() { return RemoteConfig::Instance(); }

    DependencyStatus CheckDependencies() {
        std::optional<DependencyStatus> status;
        config().CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
        // The callback must not run inside the call; it is awaited through frames below.
        EXPECT_FALSE(status) << "reported inside the call";
        EXPECT_TRUE(engine.RunUntil([&] { return status.has_value(); }, 10));
        // If the wait runs out, this fallback differs from both statuses the tests expect, so the
        // caller's comparison fails too.
        return status.value_or(DependencyStatus::UnavailableOther);
    }
    void SetUpService() {
        // SetDefaults throws until the check has reported Available, so the check comes first.
        ASSERT_EQ(CheckDependencies(), DependencyStatus::Available);
        config().SetDefaults({{"Difficulty", std::int64_t{2}},
                              {"LevelsPlayedToShowUnlock", std::int64_t{5}},
                              {"InterstitialAdsDisplayConditions", std::string("30;30;2")}});
    }

    struct Outcome {
        FetchResult result;
        std::int64_t frames = -1;  // from the call to the report
    };
    // Runs frames until the fetch reports; an http answer is waited for between frames, as a headless
    // run does.
    Outcome Fetch(std::chrono::seconds cacheExpiration = 0s) {
        std::optional<Outcome> outcome;
        const auto calledFrame = engine::Time::frameCount();
        config().FetchAsync(cacheExpiration, [&](const FetchResult& r) {
            outcome = Outcome{r, engine::Time::frameCount() - calledFrame};
        });
        EXPECT_FALSE(outcome) << "reported inside the call";
        const bool reported = engine.RunUntil(
            [&] {
                EXPECT_TRUE(config().WaitForFetches(20s));
                return outcome.has_value();
            },
            600);
        if (!reported) {
            ADD_FAILURE() << "fetch never completed";
            config().Reset();  // the callback must not outlive this frame's locals
            return {};
        }
        return *outcome;
    }
    std::string WriteSource(const std::string& name, const std::string& text) {
        auto path = (data.path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::int64_t Long(const std::string& key) { return config().GetValue(key).LongValue(); }
    static std::string Text(const std::string& key) { return config().GetValue(key).StringValue(); }

    // Declared before the engine and therefore destroyed after it.
    testsupport::TempDataFolder data{"sdk", testsupport::TempDataFolder::AppData};
    engine::Engine engine;
};

TEST_F(RemoteConfigTest, RaisesUntilTheDependencyCheckReportsAvailable) {
    EXPECT_THROW(config().GetValue("Difficulty"), std::runtime_error);
    EXPECT_THROW(config().SetDefaults({{"Difficulty", std::int64_t{2}}}), std::runtime_error);
    // The empty callback is acceptable because the call throws before it could be used.
    EXPECT_THROW(config().FetchAsync(0s, {}), std::runtime_error);

    // Scripts what the next check reports. A failed check leaves the service locked, and a later
    // successful one opens it.
    config().SetDependencyStatus(DependencyStatus::UnavailableMissing);
    EXPECT_EQ(CheckDependencies(), DependencyStatus::UnavailableMissing);
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
    EXPECT_FALSE(config().isSetUp());
    EXPECT_THROW(config().GetValue("Difficulty"), std::runtime_error);

    config().SetDependencyStatus(DependencyStatus::Available);
    EXPECT_EQ(CheckDependencies(), DependencyStatus::Available);
    // SetDefaults threw above, so the key has neither a default nor a remote value and falls back
    // to the static one.
    EXPECT_EQ(config().GetValue("Difficulty").source(), ValueSource::StaticValue);
}

TEST_F(RemoteConfigTest, DependencyCheckReportsOnALaterFrame) {
    std::int64_t reportedFrame = -1;
    const auto calledFrame = engine::Time::frameCount();
    config().CheckAndFixDependenciesAsync(
        [&](DependencyStatus) { reportedFrame = engine::Time::frameCount(); });
    // One frame would do for the report; running three shows that it came on the first and not
    // merely by the end.
    engine.RunFrames(3);
    EXPECT_EQ(reportedFrame, calledFrame + 1);
}

TEST_F(RemoteConfigTest, DefaultsHoldUntilFetchedValuesAreActivated) {
    SetUpService();
    config().SetSource(
        WriteSource("remote.json", R"({"Difficulty": 3, "InterstitialAdsDisplayConditions": "10;20;1"})"));
    EXPECT_EQ(Long("Difficulty"), 2);
    EXPECT_EQ(config().GetValue("Difficulty").source(), ValueSource::DefaultValue);

    auto outcome = Fetch();
    EXPECT_TRUE(outcome.result.IsCompleted()) << outcome.result.error;
    EXPECT_EQ(Long("Difficulty"), 2) << "fetched values wait for Activate";

    // Returns true only when a fetch has brought something not yet activated, which is why the
    // second call below returns false and changes nothing.
    EXPECT_TRUE(config().Activate());
    EXPECT_EQ(Long("Difficulty"), 3);
    EXPECT_EQ(config().GetValue("Difficulty").source(), ValueSource::RemoteValue);
    EXPECT_EQ(Text("InterstitialAdsDisplayConditions"), "10;20;1");
    EXPECT_EQ(Long("LevelsPlayedToShowUnlock"), 5);  // not in the source: the default
    EXPECT_EQ(Long("NoSuchKey"), 0);
    EXPECT_EQ(Text("NoSuchKey"), "");
    EXPECT_FALSE(config().Activate()) << "nothing new to activate";
    EXPECT_EQ(Long("Difficulty"), 3);
}

TEST_F(RemoteConfigTest, FetchEndsOnTheFrameItsLatencyIsOverOnTheEnginesClock) {
    SetUpService();
    config().SetSource(WriteSource("remote.json", "{}"));
    // Frames of 1/60 s: the same fetch ends on the same frame in every run.
    const struct {
        double latency;
        std::int64_t frames;
    } rows[] = {{0, 1}, {0.05, 3}, {0.5, 30}, {2, 120}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.latency);
        config().SetFetchLatency(row.latency);
        auto outcome = Fetch();
        EXPECT_TRUE(outcome.result.IsCompleted());
        EXPECT_EQ(outcome.frames, row.frames);
    }
}

TEST_F(RemoteConfigTest, FailedFetchLeavesValuesAsTheyWere) {
    SetUpService();
    LocalHttpServer local;
    local.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        // The body is a valid configuration, so only the status can make this fetch fail. The 9
        // would show up if the body were applied regardless.
        res.status = 500;
        res.set_content("{\"Difficulty\": 9}", "application/json");
    });
    local.Start();

    struct Row {
        const char* what;
        std::string source;
        bool scriptedFailure;
    };
    const std::string good = WriteSource("good.json", R"({"Difficulty": 9})");
    const Row rows[] = {
        {"scripted failure", good, true},
        {"missing file", (data.path() / "none.json").string(), false},
        {"not JSON", WriteSource("bad.json", "{\"Difficulty\": "), false},
        {"not an object", WriteSource("array.json", "[1, 2]"), false},
        {"http error status", local.Url("/config"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        config().SetSource(row.source);
        // This row's file is readable, so the fault can come only from the script.
        if (row.scriptedFailure) config().FailNextFetch();
        auto outcome = Fetch();
        EXPECT_TRUE(outcome.result.IsFaulted());
        EXPECT_FALSE(outcome.result.error.empty());
        EXPECT_FALSE(config().Activate());
        // The default is checked after each failure, so one row cannot hide behind the next.
        EXPECT_EQ(Long("Difficulty"), 2);
    }

    // Activated values also survive a later failure.
    config().SetSource(WriteSource("remote.json", R"({"Difficulty": 3})"));
    ASSERT_TRUE(Fetch().result.IsCompleted());
    config().Activate();
    // The source is still the good file with 3; the scripted fault must neither clear that value
    // nor bring back the default 2.
    config().FailNextFetch();
    EXPECT_TRUE(Fetch().result.IsFaulted());
    config().Activate();
    EXPECT_EQ(Long("Difficulty"), 3);
}

TEST_F(RemoteConfigTest, HttpSource) {
    SetUpService();
    LocalHttpServer local;
    local.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"Difficulty": 4, "InterstitialAdsDisplayConditions": "5;5;1"})",
                        "application/json");
    });
    local.Start();

    config().SetSource(local.Url("/config"));
    auto outcome = Fetch();
    ASSERT_TRUE(outcome.result.IsCompleted()) << outcome.result.error;
    config().Activate();
    EXPECT_EQ(Long("Difficulty"), 4);
    EXPECT_EQ(Text("InterstitialAdsDisplayConditions"), "5;5;1");
}

TEST_F(RemoteConfigTest, ASourceNestedTooDeepFaultsTheFetchAndKeepsTheValues) {
    SetUpService();
    // Far deeper than a recursive parser's stack could be relied on to hold. Difficulty comes
    // ahead of the nesting, so keeping a partly read document would show as 7.
    const std::string deep =
        R"({"Difficulty": 7, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    LocalHttpServer local;
    local.server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(deep, "application/json");
    });
    local.Start();
    // The same text goes through a file and over HTTP, as both routes must apply the depth limit.
    for (const std::string& source : {WriteSource("deep.json", deep), local.Url("/config")}) {
        SCOPED_TRACE(source);
        // A new capture per source, so the second cannot pass on the warning logged for the first.
        engine::LogCapture log;
        config().SetSource(source);
        auto outcome = Fetch();
        ASSERT_TRUE(outcome.result.IsFaulted());
        EXPECT_NE(outcome.result.error.find("not valid JSON"), std::string::npos) << outcome.result.error;
        EXPECT_NE(outcome.result.error.find("nested deeper than 64 levels"), std::string::npos)
            << outcome.result.error;
        EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Remote config: fetch failed: "));
        EXPECT_FALSE(config().Activate());
        EXPECT_EQ(Long("Difficulty"), 2);
    }

    // Nesting up to the limit is a value like any other, given back as its text.
    const std::string limit(RemoteConfig::MaxDepth - 1, '[');
    const std::string closed(RemoteConfig::MaxDepth - 1, ']');
    config().SetSource(WriteSource("nested.json", R"({"Difficulty": 7, "x": )" + limit + closed + "}"));
    ASSERT_TRUE(Fetch().result.IsCompleted());
    config().Activate();
    EXPECT_EQ(Long("Difficulty"), 7);
    EXPECT_EQ(Text("x"), limit + closed);
}

TEST_F(RemoteConfigTest, AFileSourceOverTheHttpAnswerLimitFaultsTheFetch) {
    SetUpService();
    {
        const std::string source =
            WriteSource("big.json", std::string(RemoteConfig::MaxSourceBytes + 1, ' '));
        config().SetSource(source);
        auto outcome = Fetch();
        ASSERT_TRUE(outcome.result.IsFaulted());
        EXPECT_EQ(outcome.result.error,
                  source + " is larger than " + std::to_string(RemoteConfig::MaxSourceBytes) + " bytes");
        EXPECT_EQ(Long("Difficulty"), 2);
    }
    // Exactly the limit is read (white space around the object).
    config().SetSource(WriteSource(
        "big.json", R"({"Difficulty": 5})" + std::string(RemoteConfig::MaxSourceBytes - 17, ' ')));
    ASSERT_TRUE(Fetch().result.IsCompleted());
    config().Activate();
    EXPECT_EQ(Long("Difficulty"), 5);
}

// Only a regular file is a source: a device, a folder or a FIFO (which would wait for a writer for ever)
// faults the fetch at once.
TEST_F(RemoteConfigTest, ASourceThatIsNoRegularFileFaultsTheFetchAtOnce) {
    SetUpService();
    const std::string fifo = (data.path() / "config.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (data.path() / "folder.json").string();
    std::filesystem::create_directories(folder);
    for (const std::string& source : {std::string("/dev/zero"), fifo, folder}) {
        SCOPED_TRACE(source);
        config().SetSource(source);
        auto outcome = Fetch();
        ASSERT_TRUE(outcome.result.IsFaulted());
        EXPECT_EQ(outcome.result.error, source + " is not a regular file");
        EXPECT_EQ(Long("Difficulty"), 2);
    }
}

// Each key costs far more memory than its text: a source with too many is refused while it is read.
TEST_F(RemoteConfigTest, ASourceWithTooManyKeysFaultsTheFetch) {
    SetUpService();
    const auto source = [](std::size_t keys) {
        std::string text = R"({"Difficulty": 6)";
        for (std::size_t i = 1; i < keys; ++i) text += ",\"k" + std::to_string(i) + "\":1";
        return text + "}";
    };
    config().SetSource(WriteSource("many.json", source(RemoteConfig::MaxKeys + 1)));
    auto outcome = Fetch();
    ASSERT_TRUE(outcome.result.IsFaulted());
    EXPECT_NE(outcome.result.error.find("more than 10000 keys"), std::string::npos) << outcome.result.error;
    EXPECT_EQ(Long("Difficulty"), 2);
    config().SetSource(WriteSource("many.json", source(RemoteConfig::MaxKeys)));
    ASSERT_TRUE(Fetch().result.IsCompleted());
    config().Activate();
    EXPECT_EQ(Long("Difficulty"), 6);
}

TEST_F(RemoteConfigTest, ShippedFileIsTheDefaultSource) {
    // No SetSource call follows: the fetch has to find the shipped file under this root.
    engine::Resources::SetRoot(BALLSORT_SOURCE_DIR "/resources");
    SetUpService();
    ASSERT_TRUE(Fetch().result.IsCompleted());
    config().Activate();
    // The shipped Difficulty equals the default 2, so only the value's source tells them apart.
    // InterstitialAfterLevel has no default here, so its 3 must come from the file.
    EXPECT_EQ(config().GetValue("Difficulty").source(), ValueSource::RemoteValue);
    EXPECT_EQ(Long("Difficulty"), 2);
    EXPECT_EQ(Long("InterstitialAfterLevel"), 3);
    EXPECT_EQ(Text("InterstitialAdsDisplayConditions"), "30;30;2");
}

TEST_F(RemoteConfigTest, CacheExpirationSkipsTheSourceWhileFresh) {
    SetUpService();
    const std::string path = WriteSource("remote.json", R"({"Difficulty": 3})");
    config().SetSource(path);
    ASSERT_TRUE(Fetch().result.IsCompleted());
    config().Activate();

    // Same path, new content: a 3 after the next fetch shows that the file was not read again.
    WriteSource("remote.json", R"({"Difficulty": 4})");
    // A fetch within the hour still completes, but it brings nothing new, so Activate returns
    // false.
    EXPECT_TRUE(Fetch(1h).result.IsCompleted());
    EXPECT_FALSE(config().Activate());
    EXPECT_EQ(Long("Difficulty"), 3);

    // A zero expiration treats the earlier result as stale and forces a read.
    EXPECT_TRUE(Fetch(0s).result.IsCompleted());
    EXPECT_TRUE(config().Activate());
    EXPECT_EQ(Long("Difficulty"), 4);
}

TEST_F(RemoteConfigTest, NeverCompletingFetchCanBeCanceledOrDropped) {
    SetUpService();
    config().SetSource(WriteSource("remote.json", R"({"Difficulty": 3})"));
    config().SetNeverCompleteFetches(true);

    int calls = 0;
    bool canceled = false;
    config().FetchAsync(0s, [&](const FetchResult& r) {
        ++calls;
        canceled = r.IsCanceled();
    });
    engine.RunFrames(60);  // well past the latency
    EXPECT_EQ(calls, 0);
    config().CancelPendingFetches();
    engine.RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(canceled);
    EXPECT_FALSE(config().Activate());

    // Still waiting when the service is reset: no callback.
    config().FetchAsync(0s, [&](const FetchResult&) { ++calls; });
    engine.RunFrames(2);
    config().Reset();
    engine.RunFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(config().fetchCount(), 0);
}

TEST_F(RemoteConfigTest, AnHttpReadUnderWayEndsWithTheServiceReset) {
    SetUpService();
    LocalHttpServer local;
    local.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(300ms);
        res.set_content(R"({"Difficulty": 4})", "application/json");
    });
    local.Start();
    config().SetSource(local.Url("/config"));
    int calls = 0;
    config().FetchAsync(0s, [&](const FetchResult&) { ++calls; });
    engine.RunFrames(5);  // past the latency: the request is under way
    config().Reset();
    EXPECT_TRUE(config().WaitForFetches(0ms)) << "nothing is left waiting on the answer";
    std::this_thread::sleep_for(400ms);
    engine.RunFrames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::HttpClient::Current().activeCount(), 0u);
}

TEST_F(RemoteConfigTest, ActivateAsyncReportsOnTheNextFrame) {
    SetUpService();
    config().SetSource(WriteSource("remote.json", R"({"Difficulty": 3})"));
    ASSERT_TRUE(Fetch().result.IsCompleted());
    std::optional<bool> activated;
    std::int64_t frame = -1;
    const auto calledFrame = engine::Time::frameCount();
    config().ActivateAsync([&](bool a) {
        activated = a;
        frame = engine::Time::frameCount();
    });
    EXPECT_FALSE(activated) << "reported inside the call";
    engine.RunFrames(3);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(frame, calledFrame + 1);
    EXPECT_EQ(Long("Difficulty"), 3);
}

TEST(RemoteConfigValue, LongValueReadsWholeNumbersAndRaisesOtherwise) {
    struct Row {
        const char* text;
        std::int64_t expected;
    };
    // The last row is the largest 64-bit value; adding one, as in the list below, overflows and
    // must throw.
    for (const Row& row : {Row{"12", 12}, Row{"-7", -7}, Row{"9223372036854775807", INT64_MAX}}) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ConfigValue(row.text, ValueSource::RemoteValue).LongValue(), row.expected);
    }
    // The whole text has to be an integer, so a fraction, a trailing space or no digits at all is
    // refused.
    for (const char* text : {"abc", "3.5", "", "12 ", "true", "9223372036854775808"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ConfigValue(text, ValueSource::RemoteValue).LongValue(), std::invalid_argument);
    }
    // A value built without text reads as 0, although an explicit empty text throws.
    EXPECT_EQ(ConfigValue().LongValue(), 0);
    EXPECT_EQ(ConfigValue().StringValue(), "");
}

}  // namespace
