#pragma once
// The open fonts of the running engine, one per file and pixel size, shared by every text.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Engine.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary : public Service {
public:
    static constexpr const char* DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Used by texts that name no font file; a setting may point them elsewhere.
    std::string defaultFont = DejaVuSans;
    std::string defaultBoldFont = DejaVuSansBold;

    // The font of this file at this pixel size, or none (with one error line per file) when the file
    // cannot be read.
    TTF_Font* Get(const std::string& path, int pixelSize);

private:
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
};

}  // namespace engine
