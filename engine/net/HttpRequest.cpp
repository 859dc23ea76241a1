#include "engine/net/HttpRequest.h"

#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string HttpRequest::scheme() const {
    auto end = url.find("://");
    if (end == std::string::npos) return {};
    std::string out = url.substr(0, end);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string HttpRequest::Refusal() const {
    if (Application::isForcedOffline()) return HttpOfflineError;
    const std::string s = scheme();
    if (s == "http" || s == "https") return {};
    return s.empty() ? "Unsupported URL: no scheme" : "Unsupported URL scheme: " + s;
}

}  // namespace engine
