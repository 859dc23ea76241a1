/*
 * Turns values into message text. Shortest breaks a finite number into its decimal digits and a
 * power of ten, and GeneralText and Rounded both lay out those digits, so no rounding is done in
 * binary. FormatArgs reads a format string from left to right, parses each field and hands its
 * argument to ArgText, which picks the conversion by the type held. Malformed formats raise
 * std::invalid_argument, and the text built so far is lost.
 */
#include "engine/core/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// A finite value as 0.digits × 10^scale; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    // How many digits stand before the point: 12.5 is "125" with scale 2, 0.05 is "5" with scale
    // -1.
    int scale = 0;
};

// Needs a finite value. Without a precision, std::to_chars writes the fewest digits that read back
// as the same F, which is why this is a template: 0.1f gives "1", while widened to double it would
// give a long tail.
template <class F>
Decimal Shortest(F value) {
    Decimal d;
    d.negative = std::signbit(value);
    // The sign is already set, but there are no digits, so callers must not read digits[0] for
    // zero.
    if (value == 0) return d;
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string_view exponent = text.substr(e + 1);
    bool negativeExponent = !exponent.empty() && exponent.front() == '-';
    // std::from_chars does not accept a leading plus, so the sign is taken off here and applied
    // again to the scale.
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) exponent.remove_prefix(1);
    int exp = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), exp);
    // Scientific text has one digit before the point and Decimal has none, hence the extra one:
    // 1.25e+01 becomes "125" with scale 2.
    d.scale = (negativeExponent ? -exp : exp) + 1;
    return d;
}

// Only for values that are not finite; a finite one would be reported as an infinity.
template <class F>
std::string SpecialText(F value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Plain notation while the digits fit, scientific past `precision` integer digits or below 1E-4;
// the threshold is the one of the general numeric format (7 for float, 15 for double).
template <class F>
std::string GeneralText(F value, int precision) {
    if (!std::isfinite(value)) return SpecialText(value);
    // Zero must leave here because it has no digits to print below. Negative zero keeps its sign,
    // unlike in Rounded.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    Decimal d = Shortest(value);
    const int n = static_cast<int>(d.digits.size());
    std::string out = d.negative ? "-" : "";
    // Taking the larger of the two keeps a number plain while all its integer digits are
    // significant: the float 16777216 has 8 digits and scale 8 and stays plain, while 1e7f has one
    // digit and scale 8, past 7, and becomes "1E+07".
    if (d.scale > std::max(n, precision) || d.scale < -3) {
        out += d.digits[0];
        if (n > 1) out += "." + d.digits.substr(1);
        int exp = d.scale - 1;
        out += fmt::format("E{}{:02}", exp < 0 ? '-' : '+', std::abs(exp));
    } else if (d.scale <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-d.scale), '0') + d.digits;
    } else if (d.scale >= n) {
        // Trailing zeros were stripped by Shortest and are put back here: "12" with scale 4 gives
        // "1200".
        out += d.digits + std::string(static_cast<std::size_t>(d.scale - n), '0');
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(d.scale)) + "." +
               d.digits.substr(static_cast<std::size_t>(d.scale));
    }
    return out;
}

// Rounds on the decimal digits the value shows, so 2.5 and 0.125 round up as written.
template <class F>
std::string Rounded(F value, int decimals) {
    if (!std::isfinite(value)) return SpecialText(value);
    decimals = std::max(decimals, 0);
    Decimal d = Shortest(value);
    std::string& digits = d.digits;
    // How many leading digits survive. 12.345 to 2 decimals keeps 2 + 2 = 4 of "12345"; the next
    // digit is 5, so 1234 goes up to 1235 and the text is "12.35".
    const int keep = d.scale + decimals;
    // The first digit lies beyond even the place that decides the rounding, as for 0.05 to 0
    // decimals, so the result is zero.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                digits[static_cast<std::size_t>(i--)] = '0';
            // The carry ran through every kept digit, or none was kept. 9.99 to 1 decimal turns
            // "99" into "00", then "100" with scale 2, giving "10.0"; 0.5 to 0 decimals gives "1".
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++d.scale;
            } else {
                ++digits[static_cast<std::size_t>(i)];
            }
        }
    }
    // Places outside the stored digits read as zero. This pads the end and also fills the gap
    // after the point: 0.05 to 2 decimals asks for places -1 and 0 and gets "05".
    auto digitAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    };
    std::string number;
    if (d.scale > 0) {
        for (int i = 0; i < d.scale; ++i) number += digitAt(i);
    } else {
        number = "0";
    }
    if (decimals > 0) {
        number += '.';
        for (int j = 0; j < decimals; ++j) number += digitAt(d.scale + j);
    }
    // A value that rounds to zero is written without a sign.
    bool nonZero = std::any_of(number.begin(), number.end(), [](char c) { return c >= '1' && c <= '9'; });
    return d.negative && nonZero ? "-" + number : number;
}

// "0" or "0.00…": the number of decimals.
int DecimalsOf(std::string_view spec) {
    bool valid = !spec.empty() && spec[0] == '0';
    if (valid && spec.size() > 1) {
        valid = spec[1] == '.' && spec.size() > 2 &&
                std::all_of(spec.begin() + 2, spec.end(), [](char c) { return c == '0'; });
    }
    // An empty spec fails too, so callers test for it first. "00" and "0." are also refused.
    if (!valid)
        throw std::invalid_argument("Format: unsupported number format \"" + std::string(spec) + "\"");
    return spec.size() > 1 ? static_cast<int>(spec.size()) - 2 : 0;
}

// Adds the decimals as zeros, 7 with "0.00" giving "7.00", and never goes through floating point,
// so large 64-bit values keep every digit.
template <class I>
std::string IntegerText(I value, std::string_view spec) {
    std::string text = std::to_string(value);
    if (spec.empty()) return text;
    int decimals = DecimalsOf(spec);
    if (decimals > 0) text += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return text;
}

std::string ArgText(const format_detail::Arg& arg, std::string_view spec) {
    // Formats apply to numbers only; other values ignore them.
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // bool and char need their own branches, as std::to_string in the last one would print
            // them as numbers.
            if constexpr (std::is_same_v<V, bool>) {
                return ToText(v);
            } else if constexpr (std::is_same_v<V, char>) {
                return std::string(1, v);
            } else if constexpr (std::is_same_v<V, std::string_view>) {
                return std::string(v);
            } else if constexpr (std::is_floating_point_v<V>) {
                return spec.empty() ? ToText(v) : Rounded(v, DecimalsOf(spec));
            } else {
                return IntegerText(v, spec);
            }
        },
        arg);
}

}  // namespace

std::string ToText(bool value) {
    return value ? "True" : "False";
}
std::string ToText(float value) {
    return GeneralText(value, 7);
}
std::string ToText(double value) {
    return GeneralText(value, 15);
}

std::string RoundedText(double value, int decimals) {
    return Rounded(value, decimals);
}
// Not forwarded to the double version, because the digits must be those of the float: 1.005f to 2
// decimals gives "1.01", while its double value lies just below 1.005 and would give "1.00".
std::string RoundedText(float value, int decimals) {
    return Rounded(value, decimals);
}

std::string DateTimeText(const std::tm& local) {
    // Midnight and noon both leave 0 here and are shown as 12; AM or PM is chosen from the full
    // hour.
    int hour = local.tm_hour % 12;
    if (hour == 0) hour = 12;
    return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                       hour, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
}

std::string LocalDateTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's struct, where std::localtime would return a buffer shared between
    // threads.
    localtime_r(&now, &local);
    return DateTimeText(local);
}

namespace format_detail {

std::string FormatArgs(std::string_view text, std::span<const Arg> args) {
    std::string out;
    out.reserve(text.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Doubled braces are tested before single ones, otherwise "{{" would be taken for the
        // start of a field.
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
        } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out += '}';
            i += 2;
        } else if (c == '{') {
            std::size_t close = text.find('}', i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("Format: '{' without '}' in \"" + std::string(text) + "\"");
            // For "{1:0.00}" the field is "1:0.00", which splits into index 1 and spec "0.00".
            // Without a colon the whole field is the index.
            std::string_view field = text.substr(i + 1, close - i - 1);
            std::size_t colon = field.find(':');
            std::string_view indexText = field.substr(0, colon);
            std::string_view spec =
                colon == std::string_view::npos ? std::string_view() : field.substr(colon + 1);
            std::size_t index = 0;
            auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
            // std::from_chars stops at the first character that is not a digit, so the end has to
            // be checked as well: "{1x}" parses as 1 but is refused.
            if (indexText.empty() || parsed.ec != std::errc() ||
                parsed.ptr != indexText.data() + indexText.size())
                throw std::invalid_argument("Format: bad field \"{" + std::string(field) + "}\"");
            if (index >= args.size())
                throw std::invalid_argument("Format: no argument for \"{" + std::string(field) + "}\"");
            out += ArgText(args[index], spec);
            i = close + 1;
        } else if (c == '}') {
            throw std::invalid_argument("Format: '}' without '{' in \"" + std::string(text) + "\"");
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace format_detail

}  // namespace engine
