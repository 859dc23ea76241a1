#include "zest/crosspromo/canvas/SquareFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "tests/zest/crosspromo/PromoWorld.h"
#include "zest/ZestKit.h"

namespace {

namespace fs = std::filesystem;
using namespace Zest::CrossPromo;
using Canvas::SquareFormat;

class SquareFormatTest : public zest_test::PromoWorld {
protected:
    SquareFormat* view = nullptr;
    std::vector<int> shown;
    int failures = 0;

    void MakeView() {
        auto* go = engine::GameObject::Create("view");
        go->AddComponent<engine::RawImage>();
        go->AddComponent<engine::VideoPlayer>();
        view = go->AddComponent<SquareFormat>();
    }
    // One request can add many ids, because the shown callback runs again for each video in the
    // rotation.
    void Show() {
        Zest::ZestKit::ShowCrossPromo([this](const AssetModel& a) { shown.push_back(a.id); },
                                      [this] { ++failures; });
    }
    // Init, the first pass, a view, and a show.
    void StartShowing() {
        InitAndFinishFirstPass();
        MakeView();
        Show();
    }
};

TEST_F(SquareFormatTest, PlaysTheCachedVideosInListOrderThenStartsAgain) {
    Serve({"a.mp4", "b.mp4", "c.mp4"}, 3);
    StartShowing();
    // Three videos are listed, so the fourth id proves that the rotation starts over.
    ASSERT_TRUE(Await([&] { return shown.size() >= 4; }));
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 4), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(view->gameObject()->name(), "CrossPromoGameObject");
    // One impression request per shown video.
    EXPECT_TRUE(Await([&] { return server->Count("impression") >= 4; }));
}

TEST_F(SquareFormatTest, AGameInstalledMeanwhileDropsOut) {
    Serve({"a.mp4", "b.mp4", "c.mp4"}, 3);
    StartShowing();
    ASSERT_TRUE(Await([&] { return shown.size() >= 1; }));
    sdk::packages::PackageManager::SetInstalledPackages({"com.example.b"});
    ASSERT_TRUE(Await([&] { return shown.size() >= 4; }));
    // b.mp4 has id 2 and belongs to the package just installed, so the rotation goes from 1 to 3
    // and its asset leaves the list.
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 4), (std::vector<int>{1, 3, 1, 3}));
    EXPECT_EQ(Info().Assets.size(), 2u);
}

TEST_F(SquareFormatTest, CachedVideosWithoutNetworkPlayNothingAndFailOnce) {
    Serve({"a.mp4"}, 1);
    InitAndFinishFirstPass();
    ASSERT_TRUE(Cached("promo/a.mp4"));
    // The downloaded file survives the relaunch, so the second run has a playable video and lacks
    // only the network.
    Relaunch();
    server.reset();
    ServeNothing();
    StartShowing();
    RunFrames(30);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(failures, 1);
    // The offline list was rebuilt from the cache.
    EXPECT_EQ(Info().Assets.size(), 1u);
}

TEST_F(SquareFormatTest, AFileMissingAtPreparationIsAnError) {
    Serve({"a.mp4"}, 1);
    InitAndFinishFirstPass();
    // Removed after the pass has ended, so the asset is already in the list when its file
    // disappears.
    fs::remove(fs::path(Utils::CacheManager::Path()) / "promo/a.mp4");
    // Still listed; the rotation then offers its first asset although its file is gone.
    engine::LogCapture log;
    MakeView();
    Show();
    ASSERT_TRUE(Await([&] { return failures > 0; }));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Can not read the file because it doesn't exist"));
    EXPECT_TRUE(shown.empty());
}

TEST_F(SquareFormatTest, ADamagedVideoIsAnErrorAndTheViewBacksOff) {
    Serve({"a.mp4"}, 1);
    InitAndFinishFirstPass();
    std::ofstream(fs::path(Utils::CacheManager::Path()) / "promo/a.mp4", std::ios::trunc) << "not a video";
    engine::LogCapture log;
    MakeView();
    Show();
    ASSERT_TRUE(Await([&] { return failures > 0; }));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(view->retries(), 1);
    // Two seconds of back-off before the next try, which fails the same way.
    const int first = failures;
    RunSeconds(1.5);
    EXPECT_EQ(failures, first);
    ASSERT_TRUE(Await([&] { return failures > first; }));
    EXPECT_TRUE(shown.empty());
}

TEST_F(SquareFormatTest, ATapOpensTheStorePageOfAPackageNameOnly) {
    Serve({"a.mp4"}, 1);
    StartShowing();
    view->OnClickEvent();  // nothing chosen yet: nothing happens
    EXPECT_TRUE(engine::UrlOpener::Get().openedUrls().empty());
    ASSERT_TRUE(Await([&] { return !shown.empty(); }));
    view->OnClickEvent();
    // Comparing the whole list also shows that the first, early tap added nothing.
    EXPECT_EQ(engine::UrlOpener::Get().openedUrls(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.a"});
    ASSERT_TRUE(Await([&] { return server->Count("click") == 1; }));

    // A name needs at least two parts separated by dots. An empty part, a leading digit or a
    // character such as & or / is refused, because the name becomes part of the store address.
    struct Case {
        std::string id;
        bool ok;
    } cases[] = {{"com.example.a", true}, {"a.b_c.D9", true}, {"com", false},        {"com..a", false},
                 {"com.a&x=1", false},    {"1com.a", false},  {"com.a/../b", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(SquareFormat::IsPackageName(c.id), c.ok) << c.id;
}

TEST_F(SquareFormatTest, HideDuringTheBackOffCancelsTheRetry) {
    ServeNothing();
    StartShowing();
    ASSERT_TRUE(Await([&] { return failures == 1; }));
    ZestCrossPromo::Hide();
    RunSeconds(10);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(view->isActive());
    // A back-off left running would have counted its try by now.
    EXPECT_EQ(view->retries(), 1);
}

// A video prepared by a later show ends the back-off the failed one started: the back-off would otherwise
// break into the video with the next one. The videos last five seconds, longer than the back-off.
TEST_F(SquareFormatTest, AVideoPreparedMeanwhileCancelsTheBackOff) {
    zest_test::MakeVideo(videos / "a.mp4", "red", 5);
    zest_test::MakeVideo(videos / "b.mp4", "green", 5);
    Serve({}, 2);
    server->SetListingFault(promoserver::Fault::ServerError);
    InitAndFinishFirstPass();
    MakeView();
    Show();
    ASSERT_TRUE(Await([&] { return failures == 1; }));  // nothing to show yet: the back-off runs
    server->SetListingFault(promoserver::Fault::None);
    // The service's own retry brings the listing and the videos, well inside the view's two seconds.
    ASSERT_TRUE(Await([&] { return Cached("promo/a.mp4") && Cached("promo/b.mp4"); }, 100));
    Show();
    ASSERT_TRUE(Await([&] { return shown.size() == 1; }, 60));
    ASSERT_TRUE(view->asset());
    const int playing = view->asset()->id;
    RunSeconds(3);
    ASSERT_TRUE(view->asset());
    EXPECT_EQ(view->asset()->id, playing);
}

}  // namespace
