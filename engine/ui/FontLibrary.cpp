#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

FontLibrary::FontLibrary() {
    ready_ = TTF_Init() == 0;  // counted: every library pairs it with its own TTF_Quit
    if (!ready_) Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(const std::string& path, int pixelSize) {
    if (!ready_ || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    std::string error;
    TTF_Font* font = FileReader::IsReadable(path, FileReader::MaxFontBytes, &error)
                         ? TTF_OpenFont(path.c_str(), pixelSize)
                         : nullptr;
    if (!font && error.empty()) error = TTF_GetError();
    if (!font) {
        failed_.insert(path);
        Log::Error("Cannot open the font " + path + ": " + error);
        return nullptr;
    }
    fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace engine
