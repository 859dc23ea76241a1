#pragma once
// The daily challenge's board: one a day, the same for every player, drawn by the level generator from
// the seed YYYYMMDD and kept only once the solver has solved it within the band of its plan. The plan is
// the default level set's at a level picked by the weekday: Monday plays like level 20, rising evenly to
// Sunday like level 150.
#include <cstdint>

#include "puzzle/Data.h"
#include "puzzle/LevelCurve.h"
#include "puzzle/LevelGenerator.h"

namespace Zest {

class DailyBoard {
public:
    static constexpr int MondayLevel = 20;
    static constexpr int SundayLevel = 150;

    // The level of the default set that a weekday (0 Monday ... 6 Sunday) plays like.
    static int LevelLike(int weekday);
    static LevelCurve::Plan PlanOf(std::int64_t day);
    // The day's board with its solution. Raises std::runtime_error when the generator finds none (a plan
    // it cannot meet; no shipped plan is such).
    static LevelGenerator::Level Make(std::int64_t day);
    // The day's board as a level file holds it.
    static Data BoardOf(std::int64_t day);
};

}  // namespace Zest
