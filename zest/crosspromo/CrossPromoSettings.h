#pragma once
// What the cross promotion takes from the settings asset "ZestSettings": the service's base address and
// access token, and the limits of the video cache.
#include <cstddef>
#include <functional>
#include <string>

namespace Zest::CrossPromo {

class CrossPromoSettings {
public:
    static constexpr std::size_t DefaultMaxVideoBytes = std::size_t{32} << 20;
    static constexpr std::size_t DefaultMaxCacheBytes = std::size_t{128} << 20;
    static constexpr std::size_t MaxListingBytes = std::size_t{1} << 20;

    std::string baseUrl;  // "CrossPromoBaseUrl", or the address given on the command line
    std::string token;    // "CrossPromoAccessToken"; never logged
    std::size_t maxVideoBytes = DefaultMaxVideoBytes;  // "CrossPromoMaxVideoBytes"
    std::size_t maxCacheBytes = DefaultMaxCacheBytes;  // "CrossPromoMaxCacheBytes"
    // "CrossPromoCAFile": certificate authorities the service's certificate is checked against, instead
    // of the system's; verification stays on.
    std::string caFile;
    // A video download that brings fewer bytes a second than this for that many seconds is given up:
    // "CrossPromoLowSpeedBytesPerSecond", "CrossPromoLowSpeedSeconds".
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 15;

    static CrossPromoSettings Load();

    // The command line's promotion service address, which wins over the asset's; empty: none.
    static void SetBaseUrlOverride(const std::string& url);
    // Applied after the asset is read, for a run that needs other limits (tests of slow servers); empty:
    // none.
    static void SetAdjustment(std::function<void(CrossPromoSettings&)> adjust);

    // The token may go only to https, or to http on this machine (the local test service).
    static bool MayCarryToken(const std::string& url);
    // http and https only.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace Zest::CrossPromo
