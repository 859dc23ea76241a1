#include "zest/crosspromo/LoomRestClient.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/SettingsStore.h"
#include "tests/zest/crosspromo/PromoWorld.h"
#include "zest/crosspromo/utils/SettingsStoreUtils.h"

namespace {

namespace fs = std::filesystem;
using namespace Zest::CrossPromo;
using promoserver::Fault;
using Utils::CacheManager;

class LoomRestClientTest : public zest_test::PromoWorld {};

TEST_F(LoomRestClientTest, TheFirstPassDownloadsTheFirstVideosAndWritesTheirRecords) {
    Serve({"a.mp4", "b.mp4", "c.mp4", "d.mp4"}, 2);
    engine::LogCapture log;
    InitAndFinishFirstPass();
    EXPECT_TRUE(Info().HasInternet);
    EXPECT_TRUE(Info().CrossPromoIsReady);
    // The first-pass count of 2 limits downloads, not the list: all four videos become assets.
    EXPECT_EQ(Info().Assets.size(), 4u);
    EXPECT_TRUE(Cached("promo/a.mp4"));
    EXPECT_TRUE(Cached("promo/b.mp4"));
    EXPECT_FALSE(Cached("promo/c.mp4"));
    EXPECT_EQ(server->Count("video"), 2);
    EXPECT_EQ(server->LastListingQuery(), "bundleId=com.zestgames.ballsort&os=android");
    // The record's key is the file path without its slash, so promo/a.mp4 is stored under
    // promoa.mp4.
    EXPECT_EQ(engine::SettingsStore::GetString("promoa.mp4"), Info().Assets[0].ToJson());
    // No half-written file is left anywhere, and the token reached no log line.
    EXPECT_TRUE(fs::is_empty(CacheManager::PartialPath()));
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.text.find(zest_test::kToken), std::string::npos) << e.text;
}

TEST_F(LoomRestClientTest, AnAlreadyCachedFileIsCountedWithoutADownloadAndItsRecordWrittenAgain) {
    Serve({"a.mp4", "b.mp4"}, 2);
    // Three bytes are no video, yet they count as cached: the pass goes by the file's presence, so
    // only b.mp4 is requested.
    CacheManager::WriteFile("promo/a.mp4", {1, 2, 3});
    InitAndFinishFirstPass();
    EXPECT_EQ(server->Count("video"), 1);
    EXPECT_FALSE(engine::SettingsStore::GetString("promoa.mp4").empty());
}

TEST_F(LoomRestClientTest, ListingFailures) {
    struct Case {
        Fault fault;
        bool hasInternet;
        bool retried;
        std::string line;
    } cases[] = {
        {Fault::NotFound, true, false, "Failed to retrieve game information for cross promotion 404"},
        {Fault::ServerError, true, true, "Failed to retrieve game information for cross promotion 500"},
        {Fault::EmptyBody, true, false, "JSON Empty"},
        {Fault::BadBody, true, false, "parse error"},
        // A redirect is not followed: the token would go with it.
        {Fault::Redirect, true, true, "Failed to retrieve game information for cross promotion 302"},
        // An answer over the size limit is still an answer: the network is there.
        {Fault::HugeBody, true, true, "larger than the limit"},
    };
    Serve({"a.mp4"}, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.fault));
        Relaunch();
        server->SetListingFault(c.fault);
        const int before = server->Count("listing");
        const int videosBefore = server->Count("video");
        engine::LogCapture log;
        InitAndFinishFirstPass();
        EXPECT_EQ(Info().HasInternet, c.hasInternet);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_FALSE(Info().CurrentGame.has_value());
        // The pass still ran and made the promotion ready, from the cache.
        EXPECT_TRUE(Info().CrossPromoIsReady);
        EXPECT_EQ(server->Count("video"), videosBefore);
        server->SetListingFault(Fault::None);
        RunSeconds(0.3);
        Await([&] { return !Client().IsRetrieveInfo(); });
        EXPECT_EQ(server->Count("listing") - before, c.retried ? 2 : 1);
    }
}

TEST_F(LoomRestClientTest, RetriesDoubleFromAFifthOfASecondAndStopAfterTen) {
    Serve({"a.mp4"}, 1);
    server->SetListingFault(Fault::ServerError);
    InitAndFinishFirstPass();
    // Due after 0.2, 0.4, 0.8 ... 102.4 s: ten retries, then none.
    const double waits[] = {0.2, 0.4, 0.8, 1.6, 3.2, 6.4, 12.8, 25.6, 51.2, 102.4};
    // Starts at 1 for the listing request that Init's own pass has already made.
    int expected = 1;
    for (double wait : waits) {
        // Each delay is checked from both sides. For 0.2 s, the count must be unchanged after 0.18
        // s and one higher after a further 0.07 s.
        RunSeconds(wait * 0.9);
        Await([&] { return !Client().IsRetrieveInfo(); });
        EXPECT_EQ(server->Count("listing"), expected) << wait;
        RunSeconds(wait * 0.1 + 0.05);
        ++expected;
        // The server counts a request before the client has handled the answer, so this also waits
        // for the pass to end; only that failure sets the next delay.
        Await([&] { return server->Count("listing") == expected && !Client().IsRetrieveInfo(); }, 3000);
        EXPECT_EQ(server->Count("listing"), expected) << wait;
    }
    // Eleven rather than ten: it matches the failed passes, which are the first one and its ten
    // retries.
    EXPECT_EQ(Client().retries(), 11);
    // The next doubled delay would be 204.8 s, so 300 s is long enough to expose an unwanted
    // eleventh retry.
    RunSeconds(300);
    EXPECT_EQ(server->Count("listing"), 11);
}

TEST_F(LoomRestClientTest, WithoutNetworkTheOfflineListIsBuiltAndReadyEvenWhenEmpty) {
    ServeNothing();
    InitAndFinishFirstPass();
    // Unlike the HTTP errors in ListingFailures, a refused connection clears this flag.
    EXPECT_FALSE(Info().HasInternet);
    EXPECT_TRUE(Info().CrossPromoIsReady);
    EXPECT_TRUE(Info().Assets.empty());
}

TEST_F(LoomRestClientTest, ZeroFirstVideosDownloadsNothingButGetsReady) {
    Serve({"a.mp4", "b.mp4"}, 0);
    InitAndFinishFirstPass();
    EXPECT_TRUE(Info().CrossPromoIsReady);
    EXPECT_EQ(server->Count("video"), 0);
}

TEST_F(LoomRestClientTest, CountsFromTheNetworkAreClampedToTheList) {
    // The order matters: -5 acts as 0 and leaves the cache empty, so the second round still has
    // both files to download when 1 << 30 is cut to the list's length of 2.
    for (int first : {-5, 1 << 30}) {
        SCOPED_TRACE(first);
        Relaunch();
        server.reset();
        // The server lists whatever is in this folder, so it is emptied before Serve makes the
        // videos again.
        for (const auto& e : fs::directory_iterator(videos)) fs::remove(e.path());
        Serve({"a.mp4", "b.mp4"}, first);
        InitAndFinishFirstPass();
        EXPECT_EQ(server->Count("video"), first < 0 ? 0 : 2);
    }
}

TEST_F(LoomRestClientTest, ALaterPassStartsAfterTheShownVideos) {
    Serve({"a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4"}, 3, 1);
    InitAndFinishFirstPass();
    EXPECT_FALSE(Cached("promo/d.mp4"));
    // Stands in for three shown videos. The next pass then starts at index 3 and, with a buffer of
    // 1, takes d.mp4 and leaves e.mp4.
    Info().Waterfall = {Info().Assets[0], Info().Assets[1], Info().Assets[2]};
    Client().BufferVideosInCache();
    ASSERT_TRUE(Await([&] { return Cached("promo/d.mp4"); }));
    EXPECT_FALSE(Cached("promo/e.mp4"));
}

TEST_F(LoomRestClientTest, AStartWhileAPassRunsIsANoOp) {
    Serve({"a.mp4"}, 1);
    server->SetListingFault(Fault::Stall);
    ZestCrossPromo::Init();
    // The stalled listing keeps the pass open; waiting for its arrival makes sure that the two
    // calls below really fall inside it.
    ASSERT_TRUE(Await([&] { return server->Count("listing") == 1; }));
    Client().GetGameInfoAndDownload();
    Client().GetGameInfoAndDownload();
    RunFrames(30);
    EXPECT_EQ(server->Count("listing"), 1);
    EXPECT_TRUE(Client().IsRetrieveInfo());
}

TEST_F(LoomRestClientTest, ARetryFallingDueDuringAPassWaitsForItsEnd) {
    Serve({"a.mp4"}, 1);
    server->SetListingFault(Fault::ServerError);
    InitAndFinishFirstPass();
    // The failure set a retry for 0.2 s from now; a pass that hangs starts before it falls due.
    ASSERT_EQ(server->Count("listing"), 1);
    server->SetListingFault(Fault::Stall);
    Client().GetGameInfoAndDownload();
    ASSERT_TRUE(Await([&] { return server->Count("listing") == 2; }));
    // Well past the 0.2 s delay, so the retry is due by now and is held back only by the hanging
    // pass.
    RunSeconds(2);
    RunFrames(30);
    EXPECT_EQ(server->Count("listing"), 2);
    EXPECT_TRUE(Client().IsRetrieveInfo());
    // The held answer ends as a failure; the waiting retry then runs its one pass, on a service that
    // answers again at the same address.
    const int port = server->port();
    server.reset();
    promoserver::PromoServerOptions options;
    // The game's base URL still names the old port, so the new server must take the same one.
    options.port = port;
    options.videosFolder = videos.string();
    options.firstTimeVideosInCache = 1;
    options.token = zest_test::kToken;
    server = std::make_unique<promoserver::PromoServer>(options);
    ASSERT_TRUE(server->Start());
    // Both conditions are needed: IsRetrieveInfo may also be false in the gap between the hung
    // pass's failure and the retry.
    ASSERT_TRUE(Await([&] { return Cached("promo/a.mp4") && !Client().IsRetrieveInfo(); }));
    // The hung pass's failure set a retry of its own: two retries, two passes one after the other.
    RunSeconds(5);
    ASSERT_TRUE(Await([&] { return !Client().IsRetrieveInfo(); }));
    // The new server counts from zero, so the two earlier listing requests are not included.
    EXPECT_EQ(server->Count("listing"), 2);
}

TEST_F(LoomRestClientTest, TheTokenGoesOnlyToHttpsOrThisMachine) {
    CrossPromoSettings::SetBaseUrlOverride("http://promo.example.com/api");
    engine::LogCapture log;
    InitAndFinishFirstPass();
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "no request is sent"));
    struct Case {
        std::string url;
        bool may;
    } cases[] = {{"https://promo.example.com/api", true},
                 {"http://127.0.0.1:8080/api", true},
                 {"http://localhost/api", true},
                 {"http://promo.example.com/api", false},
                 {"http://127.0.0.1@evil.example/api", false},
                 {"ftp://127.0.0.1/api", false},
                 {"127.0.0.1/api", false}};
    for (const auto& c : cases) EXPECT_EQ(CrossPromoSettings::MayCarryToken(c.url), c.may) << c.url;
}

// Hostile listings: nothing is written outside the cache, no record collides, bodies are bounded.
TEST_F(LoomRestClientTest, HostileAssetsAreDroppedOrRefused) {
    zest_test::MakeVideo(videos / "a.mp4", "red");
    // Id 1 climbs out of the cache folder. Id 2 without its slash gives the key GAME_GEM, which
    // already holds a game value. Ids 3 and 4 both give abc.mp4, so the later one is dropped. Id 5
    // has an address that is not fetched, and id 6 is an ordinary entry.
    const std::string listing = R"({"first_time_videos_in_cache": 10, "buffer_videos": 10, "promote_assets": [
        {"id": 1, "file_path": "../../escape.mp4", "file_url": "{base}/videos/a.mp4"},
        {"id": 2, "file_path": "GAME_/GEM", "file_url": "{base}/videos/a.mp4"},
        {"id": 3, "file_path": "ab/c.mp4", "file_url": "{base}/videos/a.mp4"},
        {"id": 4, "file_path": "a/bc.mp4", "file_url": "{base}/videos/a.mp4"},
        {"id": 5, "file_path": "v/file.mp4", "file_url": "file:///etc/passwd"},
        {"id": 6, "file_path": "v/ok.mp4", "file_url": "{base}/videos/a.mp4", "game": {"bundle_id": "x"}}]})";
    engine::SettingsStore::SetInt("GAME_GEM", 250);
    Serve({}, 10, 10, listing);
    engine::LogCapture log;
    InitAndFinishFirstPass();
    std::vector<int> ids;
    for (const auto& a : Info().Assets) ids.push_back(a.id);
    // Id 5 stays in the list: its address is refused when the download is tried, not when the
    // listing is read.
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 6}));
    EXPECT_EQ(engine::SettingsStore::GetInt("GAME_GEM"), 250);
    EXPECT_TRUE(Cached("ab/c.mp4"));
    EXPECT_TRUE(Cached("v/ok.mp4"));
    EXPECT_FALSE(Cached("v/file.mp4"));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "the address is not http or https"));
    std::vector<std::string> files = DataFiles();
    for (const auto& f : files)
        EXPECT_TRUE(f.starts_with("ZestAds/") || f.starts_with("settings.db") ||
                    f.starts_with("analytics/") || f.ends_with(".log"))
            << f;
}

TEST_F(LoomRestClientTest, StalledEndlessAndSlowVideosAreBounded) {
    // Small limits keep the test short: a 256 KB body limit and a 1 s low-speed window.
    CrossPromoSettings::SetAdjustment([](CrossPromoSettings& s) {
        s.maxVideoBytes = 256 * 1024;
        s.lowSpeedSeconds = 1;
    });
    Serve({"a.mp4", "b.mp4"}, 2);
    for (Fault fault : {Fault::HugeBody, Fault::SlowBody, Fault::Stall}) {
        SCOPED_TRACE(int(fault));
        Relaunch();
        server->SetVideoFault(fault);
        engine::LogCapture log;
        ZestCrossPromo::Init();
        // Waits up to 40000 frames instead of the 10000 in InitAndFinishFirstPass, because both
        // videos may have to run into a limit in one pass.
        ASSERT_TRUE(Await([&] { return !Client().IsRetrieveInfo(); }, 40000));
        EXPECT_FALSE(Cached("promo/a.mp4"));
        EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Failed to download file in cache: "));
        EXPECT_TRUE(fs::is_empty(CacheManager::PartialPath()));
    }
    // If an ASSERT above returns early, PromoWorld's destructor clears the adjustment instead.
    CrossPromoSettings::SetAdjustment({});
}

}  // namespace
