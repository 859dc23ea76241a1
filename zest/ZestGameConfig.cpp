#include "zest/ZestGameConfig.h"

#include "base/JsonUtils.h"
#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "engine/storage/Resources.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace Zest {

namespace {

constexpr const char* kTag = "ZestGameConfig";

// The pages of the asset last loaded in this run; gone with its engine, so a later run in this process
// starts from the defaults until its own start-up loads the asset.
struct SocialPages : engine::Service {
    std::mutex mutex;
    std::string instagram = ZestGameConfig::DefaultInstagramURL;
    std::string facebook = ZestGameConfig::DefaultFacebookURL;
};

// None without a running engine: the defaults are read, and a load is not remembered.
SocialPages* Pages() {
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().GetService<SocialPages>() : nullptr;
}

// An address left empty in the asset falls back to the studio's page rather than opening nothing.
std::string PageOrDefault(const nlohmann::json& json, const char* name, const char* fallback) {
    // Stays empty when the member is absent, so an absent member and an empty one both give the
    // fallback.
    std::string url;
    JsonUtils::ReadMember(json, name, url);
    return url.empty() ? fallback : url;
}

// Only reports. The defaults come from Load, whose local values are still untouched when it calls
// this.
void Failed(const std::string& reason) {
    // The reason never quotes the asset's text: it holds service keys.
    ZestLog::LogE(kTag, std::string("Settings asset \"") + ZestGameConfig::ResourceName + "\" " + reason +
                            "; using the built-in defaults");
}

}  // namespace

std::string ZestGameConfig::InstagramURL() {
    SocialPages* pages = Pages();
    if (!pages) return DefaultInstagramURL;
    std::lock_guard lock(pages->mutex);
    return pages->instagram;
}

std::string ZestGameConfig::FacebookURL() {
    SocialPages* pages = Pages();
    if (!pages) return DefaultFacebookURL;
    std::lock_guard lock(pages->mutex);
    return pages->facebook;
}

ZestGameConfig ZestGameConfig::Load() {
    ZestGameConfig config;
    std::string instagram = DefaultInstagramURL;
    std::string facebook = DefaultFacebookURL;
    if (auto text = engine::Resources::LoadText(ResourceName)) {
        try {
            nlohmann::json json = JsonUtils::Parse(*text);
            JsonUtils::RemoveNullMembers(json);
            ZestGameConfig read = json.get<ZestGameConfig>();
            std::string readInstagram = PageOrDefault(json, "InstagramURL", DefaultInstagramURL);
            std::string readFacebook = PageOrDefault(json, "FacebookURL", DefaultFacebookURL);
            config = std::move(read);
            instagram = std::move(readInstagram);
            facebook = std::move(readFacebook);
        } catch (const nlohmann::json::parse_error& e) {
            Failed("is not valid JSON (at byte " + std::to_string(e.byte) + ")");
        } catch (const JsonUtils::MemberError& e) {
            Failed(std::string("is invalid (") + e.what() + ")");
        } catch (const nlohmann::json::exception&) {
            Failed("is invalid (unexpected JSON content)");
        }
    } else {
        Failed("is missing or cannot be read");
    }
    if (SocialPages* pages = Pages()) {
        std::lock_guard lock(pages->mutex);
        pages->instagram = std::move(instagram);
        pages->facebook = std::move(facebook);
    }
    return config;
}

// Member names here must match those in from_json, or a written config does not read back. The
// output contains the service keys, so it does not belong in a log.
void to_json(nlohmann::json& json, const ZestGameConfig& c) {
    JsonUtils::WriteMember(json, "IronSrc", c.IronSrc);
    JsonUtils::WriteMember(json, "Mopub", c.Mopub);
    JsonUtils::WriteMember(json, "AdmobAppId", c.AdmobAppId);
    JsonUtils::WriteMember(json, "ItuneAppId", c.ItuneAppId);
    JsonUtils::WriteMember(json, "AppRaterDelayAfterLaunchInSeconds", c.AppRaterDelayAfterLaunchInSeconds);
    JsonUtils::WriteMember(json, "AppRaterPostponeCooldownInSeconds", c.AppRaterPostponeCooldownInSeconds);
    JsonUtils::WriteMember(json, "AppRaterMinimumNumberOfGamesPlayed", c.AppRaterMinimumNumberOfGamesPlayed);
    JsonUtils::WriteMember(json, "MaxGamesBetweenInterstitialAds", c.MaxGamesBetweenInterstitialAds);
    JsonUtils::WriteMember(json, "GameAnalyticsIOSGameKey", c.GameAnalyticsIOSGameKey);
    JsonUtils::WriteMember(json, "GameAnalyticsIOSSecretKey", c.GameAnalyticsIOSSecretKey);
    JsonUtils::WriteMember(json, "GameAnalyticsAndroidGameKey", c.GameAnalyticsAndroidGameKey);
    JsonUtils::WriteMember(json, "GameAnalyticsAndroidSecretKey", c.GameAnalyticsAndroidSecretKey);
    JsonUtils::WriteMember(json, "FacebookAppId", c.FacebookAppId);
    JsonUtils::WriteMember(json, "TenjinApiKey", c.TenjinApiKey);
    JsonUtils::WriteMember(json, "CrossPromoBaseUrl", c.CrossPromoBaseUrl);
    JsonUtils::WriteMember(json, "CrossPromoAccessToken", c.CrossPromoAccessToken);
    JsonUtils::WriteMember(json, "GameInfoBundleId", c.GameInfoBundleId);
    JsonUtils::WriteMember(json, "EnableCrossPromo", c.EnableCrossPromo);
    JsonUtils::WriteMember(json, "UrlScheme", c.UrlScheme);
    JsonUtils::WriteMember(json, "ZestLogLevelInEditor", c.ZestLogLevelInEditor);
}

// Fills in the members that are present and leaves the others as they were. As
// get<ZestGameConfig>() starts from a default-constructed object, an asset holding only
// MaxGamesBetweenInterstitialAds keeps 60 and 86400 for the two rating delays. A new field needs a
// line here and one in to_json.
void from_json(const nlohmann::json& json, ZestGameConfig& c) {
    JsonUtils::ExpectObject(json);
    JsonUtils::ReadMember(json, "IronSrc", c.IronSrc);
    JsonUtils::ReadMember(json, "Mopub", c.Mopub);
    JsonUtils::ReadMember(json, "AdmobAppId", c.AdmobAppId);
    JsonUtils::ReadMember(json, "ItuneAppId", c.ItuneAppId);
    JsonUtils::ReadMember(json, "AppRaterDelayAfterLaunchInSeconds", c.AppRaterDelayAfterLaunchInSeconds);
    JsonUtils::ReadMember(json, "AppRaterPostponeCooldownInSeconds", c.AppRaterPostponeCooldownInSeconds);
    JsonUtils::ReadMember(json, "AppRaterMinimumNumberOfGamesPlayed", c.AppRaterMinimumNumberOfGamesPlayed);
    JsonUtils::ReadMember(json, "MaxGamesBetweenInterstitialAds", c.MaxGamesBetweenInterstitialAds);
    JsonUtils::ReadMember(json, "GameAnalyticsIOSGameKey", c.GameAnalyticsIOSGameKey);
    JsonUtils::ReadMember(json, "GameAnalyticsIOSSecretKey", c.GameAnalyticsIOSSecretKey);
    JsonUtils::ReadMember(json, "GameAnalyticsAndroidGameKey", c.GameAnalyticsAndroidGameKey);
    JsonUtils::ReadMember(json, "GameAnalyticsAndroidSecretKey", c.GameAnalyticsAndroidSecretKey);
    JsonUtils::ReadMember(json, "FacebookAppId", c.FacebookAppId);
    JsonUtils::ReadMember(json, "TenjinApiKey", c.TenjinApiKey);
    JsonUtils::ReadMember(json, "CrossPromoBaseUrl", c.CrossPromoBaseUrl);
    JsonUtils::ReadMember(json, "CrossPromoAccessToken", c.CrossPromoAccessToken);
    JsonUtils::ReadMember(json, "GameInfoBundleId", c.GameInfoBundleId);
    JsonUtils::ReadMember(json, "EnableCrossPromo", c.EnableCrossPromo);
    JsonUtils::ReadMember(json, "UrlScheme", c.UrlScheme);
    JsonUtils::ReadMember(json, "ZestLogLevelInEditor", c.ZestLogLevelInEditor);
}

}  // namespace Zest
