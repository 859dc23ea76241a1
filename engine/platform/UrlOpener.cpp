/*
 * Checks a URL's scheme against a short list, then passes the URL to SDL or, without a window,
 * records it in opened_. Open calls IsAllowed first, so a refused URL is neither recorded nor
 * opened.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

bool HasWindow() {
    Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
    return r && r->initialized() && !r->headless() && r->window();
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    auto sep = url.find("://");
    if (sep == std::string::npos || sep == 0 || sep + 3 >= url.size()) return false;
    std::string scheme = url.substr(0, sep);
    // Schemes are case-insensitive; anything but letters, digits and "+-." means it is no scheme at all.
    for (char& c : scheme) {
        // std::isalnum and std::tolower are undefined for most negative values, which a plain char
        // can hold.
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return false;
        c = char(std::tolower(u));
    }
    static constexpr std::array<const char*, 4> allowed{"http", "https", "market", "itms-apps"};
    return std::any_of(allowed.begin(), allowed.end(), [&](const char* s) { return scheme == s; });
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("Refused to open a URL that is not a web or store address: " + url);
        return false;
    }
    if (!HasWindow()) {
        opened_.push_back(url);
        Log::Info("Opening URL: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
