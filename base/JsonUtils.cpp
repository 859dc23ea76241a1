#include "base/JsonUtils.h"

#include <cstring>

namespace Zest {

namespace {

// The byte (counted from 1) of the first bracket that opens more than JsonUtils::MaxDepth levels, or 0.
// Text that is not JSON may count wrongly here, but then the parser refuses it anyway.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > JsonUtils::MaxDepth) return i + 1;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return 0;
}

}  // namespace

nlohmann::json JsonUtils::Parse(std::string_view text) {
    if (const std::size_t at = TooDeepAt(text))
        throw nlohmann::json::parse_error::create(
            101, at, "nested deeper than " + std::to_string(MaxDepth) + " levels", nullptr);
    return nlohmann::json::parse(text);
}

void JsonUtils::RemoveNullMembers(nlohmann::json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end();) {
            if (it->is_null()) {
                it = json.erase(it);
            } else {
                RemoveNullMembers(*it);
                ++it;
            }
        }
    } else if (json.is_array()) {
        for (auto& item : json) RemoveNullMembers(item);
    }
}

// "[json.exception.type_error.302] type must be string, but is number" -> the plain reason.
std::string JsonUtils::WithoutId(const char* what) {
    const char* text = what;
    if (text[0] == '[') {
        if (const char* end = std::strstr(text, "] ")) text = end + 2;
    }
    return text;
}

}  // namespace Zest
