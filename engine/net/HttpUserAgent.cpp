#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

// The characters of an HTTP token.
std::string TokenOf(std::string_view text) {
    constexpr std::string_view punctuation = "!#$%&'*+-.^_`|~";
    std::string out;
    for (char c : text) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum || punctuation.find(c) != std::string_view::npos) out += c;
    }
    return out;
}

}  // namespace

std::string HttpClient::UserAgent() {
    const AppInfo info = Application::info();
    std::string product = TokenOf(info.name);
    if (product.empty()) product = AppInfo::DefaultName;
    const std::string version = TokenOf(info.version);
    return version.empty() ? product : product + "/" + version;
}

}  // namespace engine
