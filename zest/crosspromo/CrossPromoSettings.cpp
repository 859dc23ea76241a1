/*
 * Builds the cross-promotion settings in layers and judges which addresses may be used. Load
 * starts from the defaults, takes the address and token from the game config, reads optional
 * limits from the same resource's JSON, and applies the process-wide overrides last. The two
 * address checks share small parsers that return an empty string when a part is missing, which the
 * checks then refuse.
 */
#include "zest/crosspromo/CrossPromoSettings.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/storage/Resources.h"
#include "zest/ZestGameConfig.h"

namespace Zest::CrossPromo {

namespace {

// Shared by the whole process; the mutex guards both values, since Load may run while a setter
// changes them.
struct Override {
    std::mutex mutex;
    std::string baseUrl;
    std::function<void(CrossPromoSettings&)> adjust;
};

Override& BaseUrlOverride() {
    static Override o;
    return o;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string SchemeOf(const std::string& url) {
    const auto end = url.find("://");
    return end == std::string::npos ? std::string() : Lower(url.substr(0, end));
}

// The host of an address, without user info or port.
std::string HostOf(const std::string& url) {
    const auto start = url.find("://");
    if (start == std::string::npos) return {};
    std::string rest = url.substr(start + 3);
    // The path is cut off first, so an '@' or ':' in it cannot be taken for user info or a port:
    // "LocalHost:8080/v" becomes "LocalHost:8080", then "localhost".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) return {};  // user info: not ours to send to
    // An IPv6 host keeps its brackets, as its own colons would look like a port: "[::1]:8080"
    // gives "[::1]". Without a closing bracket the result is empty.
    if (!rest.empty() && rest[0] == '[') return Lower(rest.substr(0, rest.find(']') + 1));
    return Lower(rest.substr(0, rest.find(':')));
}

template <typename T>
void ReadSize(const nlohmann::json& json, const char* key, T& field) {
    auto it = json.find(key);
    // Zero, negative, fractional and non-numeric values leave the default in place.
    if (it != json.end() && it->is_number_unsigned() && it->template get<unsigned long long>() > 0)
        field = T(it->template get<unsigned long long>());
}

}  // namespace

CrossPromoSettings CrossPromoSettings::Load() {
    CrossPromoSettings settings;
    const auto config = ZestGameConfig::Load();
    settings.baseUrl = config.CrossPromoBaseUrl;
    settings.token = config.CrossPromoAccessToken;
    if (auto text = engine::Resources::LoadText(ZestGameConfig::ResourceName)) {
        // With exceptions off, broken text gives a discarded value, which is no object, so the
        // defaults stay.
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object()) {
            ReadSize(json, "CrossPromoMaxVideoBytes", settings.maxVideoBytes);
            ReadSize(json, "CrossPromoMaxCacheBytes", settings.maxCacheBytes);
            ReadSize(json, "CrossPromoLowSpeedBytesPerSecond", settings.lowSpeedBytesPerSecond);
            ReadSize(json, "CrossPromoLowSpeedSeconds", settings.lowSpeedSeconds);
            if (auto it = json.find("CrossPromoCAFile"); it != json.end() && it->is_string())
                settings.caFile = it->get<std::string>();
        }
    }
    auto& o = BaseUrlOverride();
    std::lock_guard lock(o.mutex);
    if (!o.baseUrl.empty()) settings.baseUrl = o.baseUrl;
    // Runs last, so it can change even the overridden address. The mutex is held here: the
    // function must not call Load or either setter.
    if (o.adjust) o.adjust(settings);
    return settings;
}

void CrossPromoSettings::SetBaseUrlOverride(const std::string& url) {
    auto& o = BaseUrlOverride();
    std::lock_guard lock(o.mutex);
    o.baseUrl = url;
}

void CrossPromoSettings::SetAdjustment(std::function<void(CrossPromoSettings&)> adjust) {
    auto& o = BaseUrlOverride();
    std::lock_guard lock(o.mutex);
    o.adjust = std::move(adjust);
}

bool CrossPromoSettings::MayCarryToken(const std::string& url) {
    const auto scheme = SchemeOf(url);
    const auto host = HostOf(url);
    if (host.empty()) return false;
    if (scheme == "https") return true;
    // Plain http is accepted for this device only, by exact host name.
    return scheme == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

bool CrossPromoSettings::IsWebAddress(const std::string& url) {
    const auto scheme = SchemeOf(url);
    return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3;
}

}  // namespace Zest::CrossPromo
