#include "base/JsonUtils.h"

#include <cstring>

namespace Zest {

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
