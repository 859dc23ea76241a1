#pragma once
// The one JSON front end of the game: level files and every list kept in the settings store go
// through it, so they all share the same settings. Output is compact; object members holding
// null are left out when writing and skipped when reading (the field keeps its default).
// Records take part through nlohmann's to_json / from_json; ReadMember and WriteMember below keep
// them to those rules, with optional fields as std::optional.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

    template <class T>
    static std::string SerializeObject(const T& value) {
        nlohmann::json json = value;
        RemoveNullMembers(json);
        return json.dump();
    }

    // Text that is not JSON raises nlohmann::json::parse_error; JSON of the wrong shape raises
    // nlohmann::json::type_error or MemberError.
    template <class T>
    static T DeserializeObject(std::string_view text) {
        nlohmann::json json = nlohmann::json::parse(text);
        RemoveNullMembers(json);
        return json.get<T>();
    }

    // Reads json[name] into field when it is there and not null; otherwise field keeps its value.
    // A value of the wrong type raises MemberError.
    template <class T>
    static void ReadMember(const nlohmann::json& json, const char* name, T& field) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return;
        try {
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
    static std::string WithoutId(const char* what);
};

}  // namespace Zest
