#include "daily/DailyBoard.h"

#include <cmath>

#include "daily/DailyDate.h"
#include "zest/ZestABTest.h"

namespace Zest {

int DailyBoard::LevelLike(int weekday) {
    return MondayLevel + int(std::lround(double(weekday) * (SundayLevel - MondayLevel) / 6));
}

LevelCurve::Plan DailyBoard::PlanOf(std::int64_t day) {
    return LevelCurve::At(int(ZestABTest::DefaultDifficulty), LevelLike(DailyDate::Weekday(day)));
}

LevelGenerator::Level DailyBoard::Make(std::int64_t day) {
    return LevelGenerator().Generate(PlanOf(day), std::uint64_t(DailyDate::Number(day)));
}

Data DailyBoard::BoardOf(std::int64_t day) {
    LevelGenerator::Level level = Make(day);
    Data data;
    data.EmptyBoxes = level.emptyBoxes;
    data.Boxes = std::move(level.boxes);
    return data;
}

}  // namespace Zest
