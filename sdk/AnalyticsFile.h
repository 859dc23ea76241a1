#pragma once
// The stand-ins' event record: one JSON object per line in analytics/<service>.jsonl in the data
// folder, so tests and developers can read what a real service would have received.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {

class AnalyticsFile {
public:
    // Safe from any thread; each line is written at once, never through a symbolic link, and the file is
    // rotated past 1 MiB with three older ones kept (RecordFile).
    static void Append(std::string_view service, const nlohmann::json& event);
    static std::string PathOf(std::string_view service);
};

}  // namespace sdk
