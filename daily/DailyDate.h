#pragma once
// Calendar days of the engine's UTC clock, counted from 1970-01-01 (day 0), and the ways the daily
// challenge names them: its board's seed YYYYMMDD, the text of --date and the caption.
#include <cstdint>
#include <optional>
#include <string>

namespace Zest {

class DailyDate {
public:
    static constexpr std::int64_t SecondsPerDay = 86400;

    // The day a UTC time falls on (times before 1970 fall on negative days).
    static std::int64_t DayOf(std::int64_t utcSeconds);
    // The day of the engine's UTC clock now.
    static std::int64_t Today();
    // The day's date as the number YYYYMMDD (20270104).
    static int Number(std::int64_t day);
    // "2027-01-04".
    static std::string Text(std::int64_t day);
    // "Mon 4 Jan".
    static std::string Caption(std::int64_t day);
    // "YYYY-MM-DD" (years 1970 to 9999) to its day; none for any other text or a date that does not exist.
    static std::optional<std::int64_t> Parse(const std::string& text);
    // 0 for Monday up to 6 for Sunday.
    static int Weekday(std::int64_t day);

private:
    struct Civil {
        int year, month, day;
    };
    static Civil CivilOf(std::int64_t day);
    static std::int64_t DayOfCivil(int year, int month, int day);
};

}  // namespace Zest
