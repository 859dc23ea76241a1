#pragma once
// What each shipped level should look like: its board size and the band its solution length
// must fall in. The table itself, and why it is shaped so, is in LevelCurve.cpp.
namespace Zest {

class LevelCurve {
public:
    struct Plan {
        int colours = 0;
        int capacity = 0;
        int emptyBoxes = 0;
        int minMoves = 0;
        int maxMoves = 0;
    };

    static constexpr int kDifficulties = 5;
    static constexpr int kLevels = 200;

    // difficulty in [0, kDifficulties), level in [0, kLevels).
    static Plan At(int difficulty, int level);
};

}  // namespace Zest
