#pragma once
// The text rules every message of the program follows: bool as "True"/"False", floats in their
// shortest exact form, "{0}"-style positional formats where "{0:0}" rounds halves away from zero,
// and the local date and time of log lines as "M/d/yyyy h:mm:ss AM".
#include <array>
#include <concepts>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

std::string ToText(bool value);
// Shortest text that reads back as the same value: "12.5", "0.2", "3"; "1E+07" and "1E-05" once
// the exponent leaves the plain range.
std::string ToText(float value);
std::string ToText(double value);
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T value) {
    return std::to_string(value);
}

// The value rounded to that many decimals, halves away from zero ("{0:0}" is decimals 0).
std::string RoundedText(double value, int decimals = 0);
std::string RoundedText(float value, int decimals = 0);

// "M/d/yyyy h:mm:ss AM" of a broken-down local time.
std::string DateTimeText(const std::tm& local);
// The current local date and time in that form.
std::string LocalDateTimeText();

namespace format_detail {

using Arg = std::variant<bool, char, std::int64_t, std::uint64_t, float, double, std::string_view>;

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
Arg ToArg(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return Arg{std::in_place_type<bool>, value};
    } else if constexpr (std::is_same_v<U, char>) {
        return Arg{std::in_place_type<char>, value};
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return Arg{std::in_place_type<std::int64_t>, value};
    } else if constexpr (std::is_integral_v<U>) {
        return Arg{std::in_place_type<std::uint64_t>, value};
    } else if constexpr (std::is_same_v<U, float>) {
        return Arg{std::in_place_type<float>, value};
    } else if constexpr (std::is_floating_point_v<U>) {
        return Arg{std::in_place_type<double>, static_cast<double>(value)};
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return Arg{std::in_place_type<std::string_view>,
                   value ? std::string_view(value) : std::string_view()};
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return Arg{std::in_place_type<std::string_view>, std::string_view(value)};
    } else {
        static_assert(kUnsupported<U>, "engine::Format: unsupported argument type");
    }
}

std::string FormatArgs(std::string_view text, std::span<const Arg> args);

}  // namespace format_detail

// Fills "{0}", "{1:0}", "{2:0.00}" with the arguments by the rules above; "{{" and "}}" are
// literal braces. A malformed text or an index without an argument raises std::invalid_argument.
template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
    const std::array<format_detail::Arg, sizeof...(Args)> list{format_detail::ToArg(args)...};
    return format_detail::FormatArgs(text, list);
}

}  // namespace engine
