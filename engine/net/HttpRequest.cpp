#include "engine/net/HttpRequest.h"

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

}  // namespace engine
