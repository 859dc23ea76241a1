#include "puzzle/LevelCurve.h"

#include <cmath>
#include <iterator>
#include <stdexcept>

namespace Zest {

namespace {

// The curve. Each set of 200 levels is a run of stages; a stage fixes the board (colours,
// capacity, empty boxes) from its first level up to the next stage, and its target solution
// length climbs linearly from `fromMoves` to `toMoves` across it. A level keeps a candidate
// board only when its solution length is within a small band around the target (see Band).
//
// Why it looks like this:
// - Every set opens with the two-colour board the tutorial shows on level 0: three moves, the
//   fewest any board can take (both full boxes must lose a ball and get one back, and the
//   first move can only go to an empty box).
// - Within a set, colours and capacity never go down and empty boxes never go up, and each
//   stage's targets start at or above where the previous stage ended.
// - At every level id a set is at least as hard as the set below it: more colours, a larger
//   capacity or one empty box sooner, and a target never below the lower set's.
// - The targets sit inside the lengths random boards of that size actually take (between
//   the 10th and 90th percentile), so a band is found in a few dozen draws.
// - Largest boards: 12 colours of capacity 4 with 2 empty boxes (14 boxes, as many as the
//   camera frames) at the end of set 3, and 8 colours of capacity 5 with 1 empty box at the
//   end of set 4.
// - The default set is where new players start, so its ramp is short: three colours by level
//   2, four by level 5, 4-ball boxes from level 10 and five colours from level 20; from six
//   colours on it grows steadily to its end. The sets above it make their 4-ball (set 3) or
//   4- and 5-ball (set 4) boxes sooner still, to stay at least as hard.
//
//   set 0  capacity 3, 2 empty, colours 2 -> 10, moves 3 -> 25
//   set 1  capacity 3 -> 4 (level 85), 2 empty, colours 2 -> 9, moves 3 -> 36
//   set 2  capacity 3 -> 4 (level 10), 2 empty, colours 2 -> 10, moves 3 -> 41 (the default set)
//   set 3  capacity 3 -> 4 (level 8), 2 empty, colours 2 -> 12, moves 3 -> 52
//   set 4  capacity 3 -> 4 -> 5 (levels 2, 5), 2 -> 1 empty, colours 2 -> 8, moves 3 -> 56
struct Stage {
    int firstLevel;
    int colours;
    int capacity;
    int emptyBoxes;
    int fromMoves;
    int toMoves;
};

constexpr Stage kSet0[] = {
    {0, 2, 3, 2, 3, 5},     {10, 3, 3, 2, 6, 8},    {30, 4, 3, 2, 9, 10},
    {50, 5, 3, 2, 11, 12},  {75, 6, 3, 2, 13, 15},  {105, 7, 3, 2, 16, 17},
    {135, 8, 3, 2, 18, 20}, {165, 9, 3, 2, 21, 22}, {185, 10, 3, 2, 23, 25},
};
constexpr Stage kSet1[] = {
    {0, 2, 3, 2, 3, 5},     {5, 3, 3, 2, 6, 8},     {20, 4, 3, 2, 9, 11},
    {40, 5, 3, 2, 11, 13},  {60, 6, 3, 2, 13, 15},  {85, 6, 4, 2, 19, 21},
    {115, 7, 4, 2, 23, 26}, {145, 8, 4, 2, 28, 31}, {175, 9, 4, 2, 33, 36},
};
constexpr Stage kSet2[] = {
    {0, 2, 3, 2, 3, 4},     {2, 3, 3, 2, 5, 7},      {5, 4, 3, 2, 8, 10},   {10, 4, 4, 2, 12, 14},
    {20, 5, 4, 2, 16, 18},  {70, 6, 4, 2, 19, 21},   {95, 7, 4, 2, 23, 26}, {125, 8, 4, 2, 28, 31},
    {150, 9, 4, 2, 33, 36}, {175, 10, 4, 2, 37, 41},
};
constexpr Stage kSet3[] = {
    {0, 2, 3, 2, 3, 4},     {2, 3, 3, 2, 6, 8},      {5, 4, 3, 2, 9, 10},     {8, 4, 4, 2, 12, 14},
    {15, 5, 4, 2, 16, 18},  {50, 6, 4, 2, 19, 22},   {70, 7, 4, 2, 24, 27},   {90, 8, 4, 2, 28, 31},
    {110, 9, 4, 2, 33, 36}, {130, 10, 4, 2, 37, 41}, {155, 11, 4, 2, 43, 47}, {180, 12, 4, 2, 47, 52},
};
constexpr Stage kSet4[] = {
    {0, 2, 3, 2, 3, 4},    {2, 3, 4, 2, 8, 10},    {5, 3, 5, 2, 12, 14},
    {15, 4, 5, 2, 16, 19}, {40, 5, 5, 2, 21, 24},  {60, 5, 5, 1, 25, 30},
    {80, 6, 5, 1, 33, 38}, {110, 7, 5, 1, 40, 46}, {145, 8, 5, 1, 48, 56},
};

struct Set {
    const Stage* stages;
    int count;
};
constexpr Set kSets[LevelCurve::kDifficulties] = {
    {kSet0, static_cast<int>(std::size(kSet0))}, {kSet1, static_cast<int>(std::size(kSet1))},
    {kSet2, static_cast<int>(std::size(kSet2))}, {kSet3, static_cast<int>(std::size(kSet3))},
    {kSet4, static_cast<int>(std::size(kSet4))},
};

// Half-width of the band: exact for the shortest boards, where every move is felt, then about
// 7% of the target.
int Tolerance(int target) {
    if (target < 6) return 0;
    if (target < 16) return 1;
    return static_cast<int>(std::lround(target * 0.07));
}

}  // namespace

LevelCurve::Plan LevelCurve::At(int difficulty, int level) {
    if (difficulty < 0 || difficulty >= kDifficulties || level < 0 || level >= kLevels)
        throw std::out_of_range("no such level in the curve");
    const Set& set = kSets[difficulty];
    int s = set.count - 1;
    while (set.stages[s].firstLevel > level) --s;
    const Stage& stage = set.stages[s];
    const int lastLevel = (s + 1 < set.count ? set.stages[s + 1].firstLevel : kLevels) - 1;
    const double along = lastLevel > stage.firstLevel
                             ? double(level - stage.firstLevel) / (lastLevel - stage.firstLevel)
                             : 0.0;
    const int target =
        static_cast<int>(std::lround(stage.fromMoves + (stage.toMoves - stage.fromMoves) * along));
    const int tolerance = Tolerance(target);
    return {stage.colours, stage.capacity, stage.emptyBoxes, target - tolerance, target + tolerance};
}

}  // namespace Zest
