#pragma once
// The level file format: where a level's file lives and how its text becomes a checked record.
#include <cstdint>
#include <string>

#include "puzzle/Data.h"

namespace Zest {

class LevelReader {
public:
    // What a board can show, so a file beyond it is not a level:
    // - at most 14 boxes, listed and empty together: two rows of seven, so the extra tube still fits;
    // - a capacity of 1 to 8 balls per box: a front-row tube of 8 slots still stands clear of the row
    //   behind it on screen, and a box of 0 could never take a ball;
    // - ball ids 0 to 11: the 12 ball templates every skin has.
    static constexpr int MaxBoxes = 14;
    static constexpr int MaxCapacity = 8;
    static constexpr int BallIdCount = 12;

    // "Levels/Difficulty_{difficulty}/{levelId}", a resource path without extension.
    static std::string PathOf(std::int64_t difficulty, int levelId);
    // Raises std::exception with the reason when the text is not a level (not JSON, wrong shape, no box
    // at all, empty boxes with no listed box to size them, or beyond the limits above).
    static Data Read(const std::string& text);
};

}  // namespace Zest
