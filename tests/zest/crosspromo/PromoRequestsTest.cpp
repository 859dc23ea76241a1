// What the promotion sends and keeps: the token only with the listing, tracking only to web addresses,
// a cache that stops at its cap and a listing of at most a megabyte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "tests/zest/crosspromo/PromoWorld.h"
#include "zest/ZestKit.h"
#include "zest/crosspromo/canvas/SquareFormat.h"

namespace {

namespace fs = std::filesystem;
using namespace Zest::CrossPromo;
using Canvas::SquareFormat;
using Utils::CacheManager;

class PromoRequestsTest : public zest_test::PromoWorld {
protected:
    ~PromoRequestsTest() override { CrossPromoSettings::SetAdjustment({}); }

    // A view showing the promotion until its first video is up.
    SquareFormat* ShowFirstVideo() {
        auto* go = engine::GameObject::Create("view");
        go->AddComponent<engine::RawImage>();
        go->AddComponent<engine::VideoPlayer>();
        auto* view = go->AddComponent<SquareFormat>();
        Zest::ZestKit::ShowCrossPromo([this](const AssetModel&) { ++shown; }, [] {});
        EXPECT_TRUE(Await([&] { return shown > 0; }));
        return view;
    }

    // The first pass and a view showing the one video of a listing with this click address and game.
    SquareFormat* ShowOneGame(const std::string& trackingClick, const std::string& bundleId) {
        Serve({"a.mp4"}, 1, 1,
              R"({"first_time_videos_in_cache": 1, "buffer_videos": 1, "promote_assets": [
                  {"id": 1, "file_path": "promo/a.mp4", "file_url": "{base}/videos/a.mp4", "tracking_click": ")" +
                  trackingClick + R"(", "tracking_impression": "{base}/track/impression/1",
                   "game": {"name": "A", "bundle_id": ")" +
                  bundleId + R"("}}]})");
        InitAndFinishFirstPass();
        return ShowFirstVideo();
    }

    int shown = 0;
};

TEST_F(PromoRequestsTest, TheTokenGoesWithTheListingRequestOnly) {
    Serve({"a.mp4", "b.mp4"}, 2);
    InitAndFinishFirstPass();
    SquareFormat* view = ShowFirstVideo();
    view->OnClickEvent();
    ASSERT_TRUE(Await([&] { return server->Count("click") == 1 && server->Count("impression") >= 1; }));
    EXPECT_EQ(server->Count("listing"), 1);
    EXPECT_GE(server->Count("video"), 2);
    for (const char* kind : {"video-with-token", "click-with-token", "impression-with-token"})
        EXPECT_EQ(server->Count(kind), 0) << kind;
}

TEST_F(PromoRequestsTest, ATrackingAddressThatIsNoWebAddressIsNotRequested) {
    SquareFormat* view = ShowOneGame("file:///etc/passwd", "com.example.a");
    engine::LogCapture log;
    view->OnClickEvent();
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                             "A tracking address that is not http or https is not requested."));
    // The tap still does what the player asked for.
    EXPECT_EQ(engine::UrlOpener::Get().openedUrls(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.a"});
}

// The cache holds at most its cap: once full nothing more is fetched, and a video is not let fill more
// than the room left.
TEST_F(PromoRequestsTest, TheCacheStopsAtItsCap) {
    const struct {
        const char* what;
        std::uintmax_t room;  // bytes of the cap beyond the first video
        const char* warning;
    } cases[] = {{"full after the first", 0, "The video cache is full"},
                 {"a byte of room after the first", 1, "Failed to download file in cache: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        fs::remove_all(CacheManager::Path());
        Serve({"a.mp4", "b.mp4", "c.mp4"}, 3);
        const std::size_t cap = fs::file_size(videos / "a.mp4") + c.room;
        CrossPromoSettings::SetAdjustment([cap](CrossPromoSettings& s) { s.maxCacheBytes = cap; });
        engine::LogCapture log;
        InitAndFinishFirstPass();
        EXPECT_TRUE(Cached("promo/a.mp4"));
        EXPECT_FALSE(Cached("promo/b.mp4"));
        EXPECT_FALSE(Cached("promo/c.mp4"));
        EXPECT_LE(CacheManager::CacheSize(), cap);
        EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, c.warning));
    }
}

// A listing is read up to a megabyte; a longer one is not taken.
TEST_F(PromoRequestsTest, AListingOfMoreThanAMegabyteIsRefused) {
    const struct {
        const char* what;
        std::size_t padding;
        bool taken;
    } cases[] = {{"just under", 1000 * 1000, true}, {"twice over", 2 * 1024 * 1024, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        fs::remove_all(CacheManager::Path());
        Serve({"a.mp4"}, 1, 1,
              R"({"first_time_videos_in_cache": 1, "buffer_videos": 1, "padding": ")" +
                  std::string(c.padding, 'x') + R"(", "promote_assets": [
                  {"id": 1, "file_path": "promo/a.mp4", "file_url": "{base}/videos/a.mp4",
                   "game": {"name": "A", "bundle_id": "com.example.a"}}]})");
        InitAndFinishFirstPass();
        EXPECT_EQ(Cached("promo/a.mp4"), c.taken);
        EXPECT_EQ(Info().CurrentGame.has_value(), c.taken);
    }
}

// A pass with a listing drops the cached videos no listed asset names, and keeps the others.
TEST_F(PromoRequestsTest, ThePassDropsCachedVideosNoAssetNames) {
    fs::create_directories(fs::path(CacheManager::Path()) / "old");
    std::ofstream(CacheManager::Path() + "old/gone.mp4") << "an old video";
    Serve({"a.mp4"}, 1);
    InitAndFinishFirstPass();
    EXPECT_TRUE(Cached("promo/a.mp4"));
    EXPECT_FALSE(Cached("old/gone.mp4"));
}

// The store page opens only for a package name; a listing with anything else opens nothing on a tap.
TEST_F(PromoRequestsTest, ATapOnAGameWithoutAPackageNameOpensNoStorePage) {
    SquareFormat* view = ShowOneGame("{base}/track/click/1", "com.a&x=1");
    engine::LogCapture log;
    view->OnClickEvent();
    EXPECT_TRUE(engine::UrlOpener::Get().openedUrls().empty());
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "no store page is opened"));
    // The click itself is still counted.
    EXPECT_TRUE(Await([&] { return server->Count("click") == 1; }));
}

}  // namespace
