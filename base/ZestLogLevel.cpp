#include "base/ZestLogLevel.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Zest {

const char* ToName(ZestLogLevel level) {
    switch (level) {
        case ZestLogLevel::ERROR:
            return "ERROR";
        case ZestLogLevel::WARNING:
            return "WARNING";
        case ZestLogLevel::DEBUG:
            return "DEBUG";
    }
    return "ERROR";
}

void to_json(nlohmann::json& json, ZestLogLevel level) {
    json = ToName(level);
}

void from_json(const nlohmann::json& json, ZestLogLevel& level) {
    for (ZestLogLevel known : {ZestLogLevel::ERROR, ZestLogLevel::WARNING, ZestLogLevel::DEBUG}) {
        bool byName = json.is_string() && json.get_ref<const std::string&>() == ToName(known);
        bool byNumber = json.is_number_integer() && json.get<long long>() == static_cast<long long>(known);
        if (byName || byNumber) {
            level = known;
            return;
        }
    }
    throw std::invalid_argument("not a log level (ERROR, WARNING, DEBUG or 0..2)");
}

}  // namespace Zest
