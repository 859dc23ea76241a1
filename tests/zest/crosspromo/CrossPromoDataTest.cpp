#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/SettingsStore.h"
#include "sdk/packages/PackageManager.h"
#include "tests/zest/ZestTestRun.h"
#include "zest/crosspromo/AssetModel.h"
#include "zest/crosspromo/CrossPromoInfo.h"
#include "zest/crosspromo/GameModel.h"
#include "zest/crosspromo/ZestCrossPromo.h"
#include "zest/crosspromo/utils/CacheManager.h"
#include "zest/crosspromo/utils/MobileCrossPromoWrapper.h"
#include "zest/crosspromo/utils/SerializerUtils.h"
#include "zest/crosspromo/utils/SettingsStoreUtils.h"

namespace {

namespace fs = std::filesystem;
using namespace Zest::CrossPromo;
using Utils::CacheManager;
using Utils::SettingsStoreUtils;

// Builds an asset whose address follows from its path. The bundle decides whether the game counts
// as installed, so tests pass another one only when that matters.
AssetModel Asset(int id, const std::string& path, const std::string& bundle = "com.example.game") {
    AssetModel a;
    a.id = id;
    a.file_path = path;
    a.file_url = "http://127.0.0.1/" + path;
    a.game.name = "Game";
    a.game.bundle_id = bundle;
    return a;
}

class CrossPromoData : public zest_test::ZestTestRun {
protected:
    // Starts with no packages installed, so every asset counts as promotable until a test says
    // otherwise. The package list and the build flag are shared state, which is why the destructor
    // restores both.
    CrossPromoData() { sdk::packages::PackageManager::SetInstalledPackages({}); }
    ~CrossPromoData() override {
        sdk::packages::PackageManager::Reset();
        engine::Application::SetDevelopmentBuild(false);
    }
    // Writes straight to disk without going through WriteFile, so a test can create a file that
    // has no record.
    static void Touch(const std::string& filePath) {
        const fs::path path = fs::path(CacheManager::Path()) / filePath;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "video";
    }
    // Takes the key separately from the asset, so a test can store a record under a key that
    // another path shares.
    static void Record(const std::string& key, const AssetModel& asset) {
        engine::SettingsStore::SetString(key, asset.ToJson());
    }
};

TEST_F(CrossPromoData, TheRecordKeepsTheKeysInTheirOrder) {
    AssetModel a = Asset(7, "v/a.mp4");
    a.tracking_click = "http://t/c";
    // This number is larger than 32 bits can hold, so the record has to keep it at 64 bits for the
    // round trip to succeed.
    a.game.apple_id = 123456789012;
    a.game.url_scheme = "game";
    EXPECT_EQ(
        a.ToJson(),
        R"({"id":7,"file_path":"v/a.mp4","file_url":"http://127.0.0.1/v/a.mp4","tracking_click":"http://t/c",)"
        R"("tracking_impression":"","game":{"name":"Game","apple_id":123456789012,)"
        R"("bundle_id":"com.example.game","url_scheme":"game"}})");
    EXPECT_EQ(AssetModel::FromJson(a.ToJson()), a);
    // Absent keys stay empty, unknown ones are ignored; text that is no record reads as none.
    auto partial = AssetModel::FromJson(R"({"id": 3, "extra": 1})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->id, 3);
    EXPECT_EQ(partial->file_path, "");
    // An array is not a record, and an id given as text has the wrong type. Both give no result
    // instead of a partly filled asset.
    EXPECT_FALSE(AssetModel::FromJson("[1,2]"));
    EXPECT_FALSE(AssetModel::FromJson("{\"id\": \"x\"}"));
}

TEST_F(CrossPromoData, KeysJoinTheFolderAndTheFileName) {
    struct Case {
        std::string path, key;
    } cases[] = {{"v/a.mp4", "va.mp4"},
                 {CacheManager::Path() + "v/a.mp4", "va.mp4"},
                 {"a.mp4", "a.mp4"},
                 {"w/a.mp4", "wa.mp4"}};
    // A relative path and the full path in the cache must give the same key, since records are
    // written from one and looked up from the other. Only the last folder and the file name count.
    for (const auto& c : cases) EXPECT_EQ(SettingsStoreUtils::GetKey(c.path), c.key) << c.path;
    EXPECT_TRUE(CacheManager::CompareTwoFilesName("v/a.mp4", CacheManager::Path() + "v/a.mp4"));
    EXPECT_FALSE(CacheManager::CompareTwoFilesName("v/a.mp4", "w/a.mp4"));
}

// A path needs exactly one folder and one file name ending in lower-case .mp4 or .webm. Deeper
// paths, dots as folders, spaces, backslashes and even a trailing line break are refused.
TEST_F(CrossPromoData, OnlyPlainFolderAndVideoFilePathsAreSafe) {
    struct Case {
        std::string path;
        bool safe;
    } cases[] = {{"v/a.mp4", true},       {"promo_1/clip-2.webm", true},
                 {"a.mp4", false},        {"v/w/a.mp4", false},
                 {"../a.mp4", false},     {"./a.mp4", false},
                 {"v/..", false},         {"/v/a.mp4", false},
                 {"v/", false},           {"GAME_/GEM", false},
                 {"v/a.txt", false},      {"v/.mp4", false},
                 {"v a/b.mp4", false},    {"v/a.mp4\n", false},
                 {"v\\..\\a.mp4", false}, {"", false},
                 {"v/a.MP4", false}};
    for (const auto& c : cases) EXPECT_EQ(CacheManager::IsSafeFilePath(c.path), c.safe) << c.path;
}

// Assets 2 and 3 fail the path rule. Assets 4 and 5 both give the key abc.mp4, so the first is
// kept and the second dropped. Asset 6 belongs to an installed game and moves to the other list,
// which leaves 1 and 4 and three dropped.
TEST_F(CrossPromoData, FilterAssetsDropsUnsafeAndCollidingPathsAndSplitsInstalledGames) {
    ZestCrossPromo::Init();
    sdk::packages::PackageManager::SetInstalledPackages({"com.example.installed"});
    auto& info = *ZestCrossPromo::Info();
    GameModel model;
    model.promote_assets = {Asset(1, "v/a.mp4"),   Asset(2, "../../settings.db"),
                            Asset(3, "GAME_/GEM"), Asset(4, "ab/c.mp4"),
                            Asset(5, "a/bc.mp4"),  Asset(6, "v/i.mp4", "com.example.installed")};
    info.CurrentGame = model;
    engine::LogCapture log;
    info.FilterAssets();
    ASSERT_EQ(info.Assets.size(), 2u);
    EXPECT_EQ(info.Assets[0].id, 1);
    EXPECT_EQ(info.Assets[1].id, 4);
    ASSERT_EQ(info.GamesInstalled.size(), 1u);
    EXPECT_EQ(info.GamesInstalled[0].id, 6);
    EXPECT_EQ(log.Count("Dropped an asset"), 3);
    // A second answer adds the installed game again.
    info.FilterAssets();
    EXPECT_EQ(info.GamesInstalled.size(), 2u);
    // The installed list is not cleared between passes, and the text joins its entries with commas
    // without removing repeats.
    EXPECT_EQ(Utils::SerializerUtils::GamesInstalled(), "com.example.installed,com.example.installed");
}

TEST_F(CrossPromoData, GamesInstalledIsEmptyTextWithoutInstalledGames) {
    ZestCrossPromo::Init();
    EXPECT_EQ(Utils::SerializerUtils::GamesInstalled(), "");
}

// The same package is looked up twice, and only the build flag changes between the two answers.
TEST_F(CrossPromoData, ADevelopmentBuildCountsNoGameInstalled) {
    sdk::packages::PackageManager::SetInstalledPackages({"com.example.game"});
    GameToPromote game;
    game.bundle_id = "com.example.game";
    EXPECT_TRUE(Utils::MobileCrossPromoWrapper::IsAppInstalled(game));
    engine::Application::SetDevelopmentBuild(true);
    EXPECT_FALSE(Utils::MobileCrossPromoWrapper::IsAppInstalled(game));
}

TEST_F(CrossPromoData, TheOfflineListKeepsOnlyFilesWhoseRecordNamesThem) {
    ZestCrossPromo::Init();
    auto& info = *ZestCrossPromo::Info();
    // No cache folder at all (a first start, or one removed by a cleaner): an empty list.
    fs::remove_all(CacheManager::Path());
    ASSERT_FALSE(fs::exists(CacheManager::Path()));
    EXPECT_TRUE(CacheManager::GetAllFilesFromCache().empty());
    info.Assets.push_back(Asset(9, "v/gone.mp4"));
    info.FillAssetsListFromCache();
    EXPECT_TRUE(info.Assets.empty());

    Touch("v/a.mp4");
    Record("va.mp4", Asset(1, "v/a.mp4"));
    Touch("v/norecord.mp4");
    // Same key as "ab/c.mp4": the record names another file, so this one has none.
    Touch("a/bc.mp4");
    Record("abc.mp4", Asset(2, "ab/c.mp4"));
    info.FillAssetsListFromCache();
    ASSERT_EQ(info.Assets.size(), 1u);
    EXPECT_EQ(info.Assets[0].id, 1);
    EXPECT_TRUE(CacheManager::IsFileExist("v/a.mp4"));
    EXPECT_FALSE(CacheManager::IsFileExist("v/norecord.mp4"));
    EXPECT_FALSE(CacheManager::IsFileExist("a/bc.mp4"));
}

// One link leads to a folder holding a video and the other to the video itself. Neither may be
// listed or followed, because the rebuild deletes files without a record and would otherwise reach
// outside the cache.
TEST_F(CrossPromoData, CacheListingFollowsNoLinkAndDeletesNothingOutside) {
    ZestCrossPromo::Init();
    const fs::path outside = dataFolder / "keep.mp4";
    std::ofstream(outside) << "mine";
    fs::create_directories(CacheManager::Path());
    fs::create_symlink(dataFolder, fs::path(CacheManager::Path()) / "v");
    fs::create_symlink(outside, fs::path(CacheManager::Path()) / "link.mp4");
    EXPECT_TRUE(CacheManager::GetAllFilesFromCache().empty());
    EXPECT_FALSE(CacheManager::IsFileExist("v/keep.mp4"));
    // Deleting by a full path outside the cache must do nothing; the file is checked at the end,
    // after the rebuild has run too.
    CacheManager::DeleteFile(outside.string());
    ZestCrossPromo::Info()->FillAssetsListFromCache();
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(CrossPromoData, WritesAreWholeOrNothing) {
    // The folder v does not exist yet, so the write has to create it as well.
    CacheManager::WriteFile("v/a.mp4", {1, 2, 3});
    EXPECT_TRUE(CacheManager::IsFileExist("v/a.mp4"));
    EXPECT_EQ(fs::file_size(fs::path(CacheManager::Path()) / "v/a.mp4"), 3u);
    // The temporary file lies outside the listed tree and is gone after the rename.
    EXPECT_TRUE(fs::is_empty(CacheManager::PartialPath()));
    engine::LogCapture log;
    // This path would land one level above the cache. It is refused with a warning before anything
    // is written.
    CacheManager::WriteFile("../escape.mp4", {1});
    EXPECT_FALSE(fs::exists(dataFolder / "escape.mp4"));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Refused cache path"));
}

}  // namespace

namespace {

// The folders of the cache, each put in place as a symbolic link to a folder outside the data folder.
TEST_F(CrossPromoData, ALinkInPlaceOfAnyCacheFolderIsMovedAsideAndNothingLandsOutside) {
    const char* const folders[] = {"ZestAds", "ZestAds/v", "ZestAdsPartial"};
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        fs::remove_all(CacheManager::Path());
        fs::remove_all(CacheManager::PartialPath());
        const fs::path outside =
            dataFolder.parent_path() / (std::string("outside-") + std::to_string(getpid()));
        fs::remove_all(outside);
        fs::create_directories(outside);
        const fs::path link = dataFolder / folder;
        fs::create_directories(link.parent_path());
        fs::create_symlink(outside, link);
        engine::LogCapture log;
        CacheManager::WriteFile("v/a.mp4", {1, 2, 3});
        EXPECT_TRUE(fs::is_empty(outside));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fs::path(CacheManager::Path()) / "v/a.mp4")));
        EXPECT_TRUE(CacheManager::IsFileExist("v/a.mp4"));
        EXPECT_EQ(CacheManager::GetAllFilesFromCache().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "was a symbolic link; moved it to"));
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(link.parent_path()))
            if (fs::is_symlink(entry.symlink_status()) &&
                entry.path().filename().string().rfind(link.filename().string() + ".link-", 0) == 0)
                ++aside;
        EXPECT_EQ(aside, 1);
        fs::remove_all(outside);
    }
}

TEST_F(CrossPromoData, PartialDownloadsCountAgainstTheCapAndAreClearedAtStart) {
    CacheManager::WriteFile("v/a.mp4", std::vector<std::uint8_t>(1000, 7));
    const fs::path partial = CacheManager::PartialPath();
    fs::create_directories(partial);
    for (int i = 0; i < 3; ++i)
        std::ofstream(partial / ("a.mp4.part-1-" + std::to_string(i))) << std::string(500, 'x');
    const fs::path outside = dataFolder.parent_path() / (std::string("kept-") + std::to_string(getpid()));
    std::ofstream(outside) << "mine";
    fs::create_symlink(outside, partial / "b.mp4.part-1-9");
    EXPECT_EQ(CacheManager::CacheSize(), 2500u);
    // Starting the promotion finds what killed runs left and clears it, links without following them.
    ZestCrossPromo::Init();
    EXPECT_EQ(CacheManager::CacheSize(), 1000u);
    std::size_t left = 0;
    for (const auto& entry : fs::directory_iterator(partial))
        if (fs::is_regular_file(entry.symlink_status())) ++left;
    EXPECT_EQ(left, 0u);
    EXPECT_TRUE(fs::exists(outside));
    fs::remove(outside);
}

}  // namespace

namespace {

TEST(PromoListing, CountsAndIdsOutOfRangeOrOfTheWrongTypeRefuseTheAnswer) {
    const char* const refused[] = {
        R"({"first_time_videos_in_cache": 1e30})",
        R"({"first_time_videos_in_cache": -1e30})",
        R"({"buffer_videos": 4294967296})",
        R"({"buffer_videos": "ten"})",
        R"({"promote_assets": {"id": 1}})",
        R"({"promote_assets": [{"id": 1e300}]})",
        R"({"promote_assets": [{"game": {"apple_id": 1e30}}]})",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_THROW(GameModel::Parse(text), std::exception);
    }
    const auto model = GameModel::Parse(
        R"({"first_time_videos_in_cache": 2147483647, "buffer_videos": -3, "promote_assets": [{"id": 5}]})");
    EXPECT_EQ(model.first_time_videos_in_cache, 2147483647);
    EXPECT_EQ(model.buffer_videos, -3);
    ASSERT_EQ(model.promote_assets.size(), 1u);
    EXPECT_EQ(model.promote_assets[0].id, 5);
}

}  // namespace
