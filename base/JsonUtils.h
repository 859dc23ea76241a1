#pragma once
// The one JSON front end of the game: level files and every list kept in the settings store go
// through it, so they all share the same settings. Output is compact; object members holding
// null are left out when writing and skipped when reading (the field keeps its default).
// Records take part through nlohmann's to_json / from_json; ReadMember and WriteMember below keep
// them to those rules, with optional fields as std::optional.
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Zest {

class JsonUtils {
public:
    // Raised when a member of a record has the wrong type. Names the member path
    // ("IronSrc.IronSourceAndroidAppKey") and the reason, never the value.
    class MemberError : public std::invalid_argument {
    public:
        MemberError(const std::string& path, const std::string& reason)
            : std::invalid_argument(path.empty() ? reason : path + ": " + reason),
              path_(path),
              reason_(reason) {}
        const std::string& path() const { return path_; }
        const std::string& reason() const { return reason_; }

    private:
        std::string path_;
        std::string reason_;
    };

    // Deeper nesting than this is refused: no file or list of ours comes near it, and walking a value
    // nested without end would run out of stack.
    static constexpr int MaxDepth = 64;

    // Parses text from outside. Raises nlohmann::json::parse_error for text that is not JSON, and for
    // JSON nested deeper than MaxDepth (at the byte of the bracket that goes too deep).
    static nlohmann::json Parse(std::string_view text);

    template <class T>
    static std::string SerializeObject(const T& value) {
        nlohmann::json json = value;
        RemoveNullMembers(json);
        return json.dump();
    }

    // Text that is not JSON (or nested too deep) raises nlohmann::json::parse_error; JSON of the wrong
    // shape raises nlohmann::json::type_error or MemberError, as does a number that does not fit the
    // integer it is read into.
    template <class T>
    static T DeserializeObject(std::string_view text) {
        nlohmann::json json = Parse(text);
        RemoveNullMembers(json);
        CheckNumbers<T>(json);
        return json.get<T>();
    }

    // Reads json[name] into field when it is there and not null; otherwise field keeps its value.
    // A value of the wrong type raises MemberError.
    template <class T>
    static void ReadMember(const nlohmann::json& json, const char* name, T& field) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return;
        try {
            CheckNumbers<T>(*it);
            it->get_to(field);
        } catch (const MemberError& e) {
            throw MemberError(e.path().empty() ? name : std::string(name) + "." + e.path(), e.reason());
        } catch (const nlohmann::json::exception& e) {
            throw MemberError(name, WithoutId(e.what()));
        } catch (const std::logic_error& e) {
            // A record's own check (an unknown enumeration name and the like).
            throw MemberError(name, e.what());
        }
    }
    template <class T>
    static void ReadMember(const nlohmann::json& json, const char* name, std::optional<T>& field) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return;
        T value{};
        ReadMember(json, name, value);
        field = std::move(value);
    }

    template <class T>
    static void WriteMember(nlohmann::json& json, const char* name, const T& field) {
        json[name] = field;
    }
    template <class T>
    static void WriteMember(nlohmann::json& json, const char* name, const std::optional<T>& field) {
        if (field) json[name] = *field;
    }

    // For a record's from_json: a record must be read from a JSON object.
    static void ExpectObject(const nlohmann::json& json) {
        if (!json.is_object()) throw MemberError("", "not a JSON object");
    }

    // Drops every object member whose value is null, at any depth (array items stay).
    static void RemoveNullMembers(nlohmann::json& json);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    // Converting a number the integer cannot hold is undefined (a float) or silently wrong (a large
    // unsigned): such a number is refused. Records check their own members through ReadMember.
    template <class T>
    static void CheckNumbers(const nlohmann::json& json) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (json.is_number() && !Fits<T>(json)) throw MemberError("", "number out of range");
        } else if constexpr (IsVector<T>::value) {
            if (json.is_array())
                for (const auto& item : json) CheckNumbers<typename T::value_type>(item);
        }
    }

    template <class T>
    static bool Fits(const nlohmann::json& json) {
        using Limits = std::numeric_limits<T>;
        if (json.is_number_unsigned())
            return json.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
        if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                return value >= 0 && static_cast<std::uint64_t>(value) <= Limits::max();
            } else {
                return value >= Limits::min() && value <= Limits::max();
            }
        }
        // A float is cast towards zero, so everything short of the next whole number past the ends fits.
        // Both bounds are powers of two, exact as doubles.
        const double value = json.get<double>();
        const double above = 2.0 * static_cast<double>(Limits::max() / 2 + 1);
        const double below = std::is_signed_v<T> ? -above : 0.0;
        return value > below - 1.0 && value < above;
    }

    static std::string WithoutId(const char* what);
};

}  // namespace Zest
