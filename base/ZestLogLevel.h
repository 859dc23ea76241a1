#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Zest {

// How much the publisher layer logs inside the editor; on a device every line is written.
enum class ZestLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

// In the settings asset as its name ("DEBUG") or its number (2).
void to_json(nlohmann::json& json, ZestLogLevel level);
void from_json(const nlohmann::json& json, ZestLogLevel& level);
const char* ToName(ZestLogLevel level);

}  // namespace Zest
