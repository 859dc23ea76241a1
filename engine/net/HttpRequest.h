#pragma once
// What to fetch: address, request headers, time-out and the largest body we accept.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Why a request was not sent while the program is told to stay offline (both platforms' transfers).
inline constexpr const char* HttpOfflineError = "Offline: no request is sent";

struct HttpRequest {
    // Larger answers are failures: a broken or hostile server must not fill memory or the disk.
    static constexpr std::size_t DefaultMaxBodyBytes = std::size_t{64} << 20;

    std::string url;
    // Sent in this order. A request with headers does not follow redirects: libcurl would send them,
    // access tokens included, to whatever host the redirect names. It ends with the 3xx answer instead.
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole-transfer limit in seconds; 0 means none.
    double timeoutSeconds = 0;
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;
    // Ends the transfer when fewer than lowSpeedBytesPerSecond arrive for lowSpeedSeconds in a row;
    // 0 means no such check. A stalled server then cannot hold a request for ever.
    long lowSpeedBytesPerSecond = 0;
    long lowSpeedSeconds = 0;
    // A PEM file of extra certificate authorities to trust instead of the system's; empty: the system's.
    // Verification stays on either way.
    std::string caFile;
    // Downloads: where the temporary file is written (created when missing); empty: beside the target.
    // A folder outside the one the caller lists keeps half-written files out of its sight.
    std::string tempFolder;

    // The address's scheme in lower case ("https"); empty when it has none.
    // Why this request must not be sent (offline, or not http(s)); empty when it may go. Both
    // platforms' transfers ask it first, before any name is looked up.
    std::string Refusal() const;
    std::string scheme() const;
};

}  // namespace engine
