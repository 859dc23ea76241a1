#pragma once
// The level file format: where a level's file lives and how its text becomes a checked record.
#include <cstdint>
#include <string>

#include "puzzle/Data.h"

namespace Zest {

class LevelReader {
public:
    // "Levels/Difficulty_{difficulty}/{levelId}", a resource path without extension.
    static std::string PathOf(std::int64_t difficulty, int levelId);
    // Raises std::exception with the reason when the text is not a level (not JSON, wrong shape, or
    // empty boxes with no listed box to size them).
    static Data Read(const std::string& text);
};

}  // namespace Zest
