#pragma once
// The per-build settings of the publisher layer, read from the settings asset "ZestSettings" (JSON,
// members named as the fields below), together with the game's economy constants.
#include "base/ZestLogLevel.h"
#include "zest/IronSrcMediationConfig.h"
#include "zest/MopubMediationConfig.h"
#include "zest/PlatformSpecificString.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Zest {

class ZestGameConfig {
public:
    IronSrcMediationConfig IronSrc;
    MopubMediationConfig Mopub;
    PlatformSpecificString AdmobAppId;
    std::string ItuneAppId;
    int AppRaterDelayAfterLaunchInSeconds = 60;
    int AppRaterPostponeCooldownInSeconds = 86400;
    int AppRaterMinimumNumberOfGamesPlayed = 10;
    int MaxGamesBetweenInterstitialAds = 3;
    std::string GameAnalyticsIOSGameKey;
    std::string GameAnalyticsIOSSecretKey;
    std::string GameAnalyticsAndroidGameKey;
    std::string GameAnalyticsAndroidSecretKey;
    std::string FacebookAppId;
    // The attribution service's API key of this app.
    std::string TenjinApiKey;
    // The promotion service: its base address (path "/api"), the access token of 40 hexadecimal digits,
    // and the package identifier its diagnostic request asks about.
    std::string CrossPromoBaseUrl;
    std::string CrossPromoAccessToken;
    std::string GameInfoBundleId;
    bool EnableCrossPromo = true;
    std::string UrlScheme;
    ZestLogLevel ZestLogLevelInEditor = ZestLogLevel::DEBUG;

    static constexpr int ShopUnlockItemPrice = 300;
    static constexpr int RewardedVideoRewardsAmount = 200;
    static constexpr int RewardsPerLevel = 20;

    // The studio's social pages: "InstagramURL" and "FacebookURL" of the asset last loaded in the running
    // engine, else these.
    static constexpr const char* DefaultInstagramURL = "https://www.instagram.com/zestgames/";
    static constexpr const char* DefaultFacebookURL = "https://www.facebook.com/zestgames/";
    static std::string InstagramURL();
    static std::string FacebookURL();

    static constexpr const char* ResourceName = "ZestSettings";
    // Reads the settings asset. A missing, unreadable or invalid asset gives the defaults and one
    // error line; members the asset leaves out keep their defaults.
    static ZestGameConfig Load();
};

void to_json(nlohmann::json& json, const ZestGameConfig& config);
void from_json(const nlohmann::json& json, ZestGameConfig& config);

}  // namespace Zest
