#include "zest/ZestGameConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::LogChannel;
using Zest::ZestGameConfig;
using Zest::ZestLogLevel;

namespace {

// Besides the fields of c this looks at the static URLs, which the last Load set. A caller that
// passes a config it did not load relies on the URLs being at their defaults already.
void ExpectDefaults(const ZestGameConfig& c) {
    EXPECT_EQ(c.AppRaterDelayAfterLaunchInSeconds, 60);
    EXPECT_EQ(c.AppRaterPostponeCooldownInSeconds, 86400);
    EXPECT_EQ(c.AppRaterMinimumNumberOfGamesPlayed, 10);
    EXPECT_EQ(c.MaxGamesBetweenInterstitialAds, 3);
    EXPECT_TRUE(c.EnableCrossPromo);
    EXPECT_EQ(c.ZestLogLevelInEditor, ZestLogLevel::DEBUG);
    EXPECT_TRUE(c.IronSrc.IronSourceAndroidAppKey.empty());
    EXPECT_TRUE(c.IronSrc.IronSourceIOSAppKey.empty());
    EXPECT_TRUE(c.GameAnalyticsAndroidSecretKey.empty());
    EXPECT_TRUE(c.Mopub.AndroidAdUnits.IsEmpty());
    EXPECT_TRUE(c.AdmobAppId.android.empty());
    EXPECT_TRUE(c.ItuneAppId.empty());
    EXPECT_EQ(ZestGameConfig::InstagramURL(), "https://www.instagram.com/zestgames/");
    EXPECT_EQ(ZestGameConfig::FacebookURL(), "https://www.facebook.com/zestgames/");
}

class ZestGameConfigTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(root.string()); }
    void TearDown() override { engine::Resources::SetRoot(""); }
    void WriteAsset(const std::string& text) { std::ofstream(root / "ZestSettings.json") << text; }

    const testsupport::TempDataFolder root{"config"};
    // The run the asset is loaded in: it keeps the social pages.
    engine::Engine engine;
};

TEST_F(ZestGameConfigTest, FreshConfigHasTheDefaults) {
    ExpectDefaults(ZestGameConfig{});
    EXPECT_EQ(ZestGameConfig::ShopUnlockItemPrice, 300);
    EXPECT_EQ(ZestGameConfig::RewardedVideoRewardsAmount, 200);
    EXPECT_EQ(ZestGameConfig::RewardsPerLevel, 20);
}

TEST_F(ZestGameConfigTest, LoadsEveryFieldOfTheAsset) {
    // The numbers, the flag and the URLs differ from their defaults, so skipping one of them fails
    // its check. The level is given as a number here, 1 for WARNING; the next test gives it as a
    // name.
    WriteAsset(R"({
        "IronSrc": {"IronSourceIOSAppKey": "a1b2c3d4e", "IronSourceAndroidAppKey": "b0a1c2d3e"},
        "Mopub": {"AndroidAdUnits": {"BannerAdUnit": "mb"}, "AppLovinSDKKey": "lk",
                  "TapjoySdkKey": {"android": "ta", "ios": "ti"}},
        "AdmobAppId": {"android": "ca-app-pub-1~2", "ios": "ca-app-pub-3~4"},
        "ItuneAppId": "1234567890",
        "AppRaterDelayAfterLaunchInSeconds": 5, "AppRaterPostponeCooldownInSeconds": 7,
        "AppRaterMinimumNumberOfGamesPlayed": 2, "MaxGamesBetweenInterstitialAds": 4,
        "GameAnalyticsIOSGameKey": "gi", "GameAnalyticsIOSSecretKey": "si",
        "GameAnalyticsAndroidGameKey": "ga", "GameAnalyticsAndroidSecretKey": "sa",
        "FacebookAppId": "fb", "TenjinApiKey": "tk", "EnableCrossPromo": false, "UrlScheme": "ballsort",
        "ZestLogLevelInEditor": 1,
        "InstagramURL": "https://www.instagram.com/other/", "FacebookURL": "https://www.facebook.com/other/"
    })");
    engine::LogCapture capture;
    ZestGameConfig c = ZestGameConfig::Load();
    EXPECT_TRUE(capture.Lines(LogChannel::Error).empty());
    EXPECT_EQ(c.IronSrc.IronSourceIOSAppKey, "a1b2c3d4e");
    EXPECT_EQ(c.IronSrc.IronSourceAndroidAppKey, "b0a1c2d3e");
    EXPECT_EQ(c.Mopub.AndroidAdUnits.BannerAdUnit, "mb");
    EXPECT_EQ(c.Mopub.AppLovinSDKKey, "lk");
    EXPECT_EQ(c.Mopub.TapjoySdkKey.Value(), "ta");
    EXPECT_EQ(c.AdmobAppId.Value(), "ca-app-pub-1~2");
    EXPECT_EQ(c.ItuneAppId, "1234567890");
    EXPECT_EQ(c.AppRaterDelayAfterLaunchInSeconds, 5);
    EXPECT_EQ(c.AppRaterPostponeCooldownInSeconds, 7);
    EXPECT_EQ(c.AppRaterMinimumNumberOfGamesPlayed, 2);
    EXPECT_EQ(c.MaxGamesBetweenInterstitialAds, 4);
    EXPECT_EQ(c.GameAnalyticsIOSGameKey, "gi");
    EXPECT_EQ(c.GameAnalyticsIOSSecretKey, "si");
    EXPECT_EQ(c.GameAnalyticsAndroidGameKey, "ga");
    EXPECT_EQ(c.GameAnalyticsAndroidSecretKey, "sa");
    EXPECT_EQ(c.FacebookAppId, "fb");
    EXPECT_EQ(c.TenjinApiKey, "tk");
    EXPECT_FALSE(c.EnableCrossPromo);
    EXPECT_EQ(c.UrlScheme, "ballsort");
    EXPECT_EQ(c.ZestLogLevelInEditor, ZestLogLevel::WARNING);
    EXPECT_EQ(ZestGameConfig::InstagramURL(), "https://www.instagram.com/other/");
    EXPECT_EQ(ZestGameConfig::FacebookURL(), "https://www.facebook.com/other/");
}

TEST_F(ZestGameConfigTest, AbsentAndNullFieldsKeepTheirDefaults) {
    // A null, an empty record and an empty URL each count as not set, and the unknown key is
    // passed over without an error.
    WriteAsset(R"({"MaxGamesBetweenInterstitialAds": 5, "EnableCrossPromo": null, "IronSrc": {},
                   "ZestLogLevelInEditor": "ERROR", "InstagramURL": "", "Unknown": [1]})");
    engine::LogCapture capture;
    ZestGameConfig c = ZestGameConfig::Load();
    EXPECT_TRUE(capture.Lines(LogChannel::Error).empty());
    EXPECT_EQ(c.MaxGamesBetweenInterstitialAds, 5);
    EXPECT_TRUE(c.EnableCrossPromo);
    EXPECT_EQ(c.AppRaterDelayAfterLaunchInSeconds, 60);
    EXPECT_EQ(c.ZestLogLevelInEditor, ZestLogLevel::ERROR);
    EXPECT_EQ(ZestGameConfig::InstagramURL(), "https://www.instagram.com/zestgames/");
}

TEST_F(ZestGameConfigTest, BadAssetsGiveTheDefaultsAndOneErrorLine) {
    // Twelve bytes stand before the first bracket, so byte 76, counted from one, is the 64th
    // bracket: the loader gives up there, long before the 100000th. The string must outlive the
    // table, which keeps only its c_str() pointer.
    const std::string deep = R"({"IronSrc": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        const char* name;
        const char* text;  // null: no asset at all
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "missing"},
        {"truncated", R"({"GameAnalyticsAndroidSecretKey": "SECRET0000000000000000)", "not valid JSON"},
        {"not an object", R"(["SECRET0000000000000000"])", "not a JSON object"},
        {"wrong type",
         R"({"IronSrc": {"IronSourceAndroidAppKey": 123456789}, "MaxGamesBetweenInterstitialAds": 9})",
         "IronSrc.IronSourceAndroidAppKey"},
        {"record as text", R"({"IronSrc": "SECRET0000000000000000"})", "IronSrc: not a JSON object"},
        {"unknown level", R"({"ZestLogLevelInEditor": "VERBOSE"})", "ZestLogLevelInEditor"},
        {"nested too deep", deep.c_str(), "not valid JSON (at byte 76)"},
        {"number out of range", R"({"MaxGamesBetweenInterstitialAds": 1e300})",
         "MaxGamesBetweenInterstitialAds: number out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good asset first, so the failed load visibly goes back to the defaults.
        WriteAsset(
            R"({"InstagramURL": "https://www.instagram.com/other/", "FacebookURL": "https://f.example/"})");
        ZestGameConfig::Load();
        // Taken away first so that the case with a null text really runs without an asset.
        fs::remove(root / "ZestSettings.json");
        if (c.text) WriteAsset(c.text);
        engine::LogCapture capture;
        // A single bad field discards the whole asset: the wrong type case also has a valid
        // MaxGamesBetweenInterstitialAds of 9, yet the result must hold the default 3.
        ExpectDefaults(ZestGameConfig::Load());
        auto errors = capture.Lines(LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(capture.Entries().size(), 1u);
        EXPECT_NE(errors[0].find("ZestKit/ZestGameConfig: Settings asset \"ZestSettings\""),
                  std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        // Asset values may be keys, so the error may name the field but must not quote its
        // content; the number in the wrong type case counts as a value too.
        EXPECT_EQ(errors[0].find("SECRET"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("123456789"), std::string::npos) << errors[0];
    }
}

// The pages an asset set stay with the run that loaded it: the next run in this process reads the
// defaults until it loads the asset itself, and a load with no run is not remembered.
TEST(ZestGameConfigPages, APageSetInOneRunIsGoneInTheNext) {
    const testsupport::TempDataFolder root{"pages"};
    std::ofstream(root.path() / "ZestSettings.json")
        << R"({"InstagramURL": "https://www.instagram.com/other/", "FacebookURL": "https://www.facebook.com/other/"})";
    engine::Resources::SetRoot(root.path().string());
    {
        engine::Engine run;
        ZestGameConfig::Load();
        EXPECT_EQ(ZestGameConfig::InstagramURL(), "https://www.instagram.com/other/");
    }
    ZestGameConfig::Load();
    EXPECT_EQ(ZestGameConfig::FacebookURL(), ZestGameConfig::DefaultFacebookURL);
    {
        engine::Engine next;
        EXPECT_EQ(ZestGameConfig::InstagramURL(), ZestGameConfig::DefaultInstagramURL);
        EXPECT_EQ(ZestGameConfig::FacebookURL(), ZestGameConfig::DefaultFacebookURL);
    }
    engine::Resources::SetRoot("");
}

// Every member the loader knows is present in the shipped asset, with a value of the right type.
TEST(ZestGameConfigAssetTest, ShippedAssetSetsEveryField) {
    engine::Resources::SetRoot(BALLSORT_SOURCE_DIR "/resources");
    auto text = engine::Resources::LoadText("ZestSettings");
    ASSERT_TRUE(text.has_value());
    nlohmann::json shipped = nlohmann::json::parse(*text);
    // A default config turned into JSON lists the members; the URLs are static and are added by
    // hand. flatten() then gives one entry for each leaf, keyed by a pointer such as
    // /IronSrc/IronSourceIOSAppKey.
    nlohmann::json known = ZestGameConfig{};
    known["InstagramURL"] = ZestGameConfig::DefaultInstagramURL;
    known["FacebookURL"] = ZestGameConfig::DefaultFacebookURL;
    const nlohmann::json fields = known.flatten();
    for (const auto& item : fields.items()) {
        auto pointer = nlohmann::json::json_pointer(item.key());
        // Must stop on a missing member, since operator[] on a non-const JSON value would insert a
        // null there. type_name() says number for signed, unsigned and floating values alike, so a
        // default of 60 matches a parsed 60.
        ASSERT_TRUE(shipped.contains(pointer)) << item.key();
        EXPECT_EQ(shipped[pointer].type_name(), item.value().type_name()) << item.key();
    }

    engine::LogCapture capture;
    ZestGameConfig c = ZestGameConfig::Load();
    engine::Resources::SetRoot("");
    EXPECT_TRUE(capture.Entries().empty());
    // Only lengths are compared, so a mismatch prints two numbers and not the key.
    EXPECT_EQ(c.IronSrc.IronSourceAndroidAppKey.size(), 9u);
    EXPECT_EQ(c.GameAnalyticsAndroidGameKey.size(), 32u);
    EXPECT_EQ(c.GameAnalyticsAndroidSecretKey.size(), 40u);
    EXPECT_EQ(c.TenjinApiKey.size(), 32u);
    EXPECT_EQ(c.AppRaterDelayAfterLaunchInSeconds, 60);
    EXPECT_EQ(c.ZestLogLevelInEditor, ZestLogLevel::DEBUG);
}

}  // namespace
