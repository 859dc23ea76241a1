#include "daily/DailyDate.h"

#include <cstdio>

#include "engine/core/UtcClock.h"

namespace Zest {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

constexpr const char* kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::int64_t DailyDate::DayOf(std::int64_t utcSeconds) {
    return FloorDiv(utcSeconds, SecondsPerDay);
}

std::int64_t DailyDate::Today() {
    return DayOf(engine::UtcClock::Now());
}

// The proleptic Gregorian calendar in whole days, by eras of 400 years (146097 days), each starting on
// 1 March so that the leap day comes last.
DailyDate::Civil DailyDate::CivilOf(std::int64_t day) {
    const std::int64_t z = day + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

std::int64_t DailyDate::DayOfCivil(int year, int month, int day) {
    const std::int64_t y = std::int64_t(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DailyDate::Number(std::int64_t day) {
    const Civil c = CivilOf(day);
    return c.year * 10000 + c.month * 100 + c.day;
}

std::string DailyDate::Text(std::int64_t day) {
    const Civil c = CivilOf(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

std::string DailyDate::Caption(std::int64_t day) {
    const Civil c = CivilOf(day);
    return std::string(kWeekdays[Weekday(day)]) + " " + std::to_string(c.day) + " " + kMonths[c.month - 1];
}

std::optional<std::int64_t> DailyDate::Parse(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (std::size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            fields[f] = fields[f] * 10 + (text[i] - '0');
        }
    const auto [year, month, day] = fields;
    if (year < 1970 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const std::int64_t days = DayOfCivil(year, month, day);
    // 31 February comes back as a day of March.
    const Civil back = CivilOf(days);
    if (back.year != year || back.month != month || back.day != day) return std::nullopt;
    return days;
}

int DailyDate::Weekday(std::int64_t day) {
    // 1970-01-01 was a Thursday.
    const std::int64_t weekday = (day + 3) % 7;
    return int(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace Zest
