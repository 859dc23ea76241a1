#include "sdk/AnalyticsFile.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/RecordFile.h"
#include "engine/platform/Application.h"

namespace sdk {

std::string AnalyticsFile::PathOf(std::string_view service) {
    return engine::Application::persistentDataPath() + "/analytics/" + std::string(service) + ".jsonl";
}

void AnalyticsFile::Append(std::string_view service, const nlohmann::json& event) {
    static std::mutex mutex;
    const std::string path = PathOf(service);
    // Bad UTF-8 in a message must not lose the event.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(mutex);
    // Opened per line: the record survives a crash and a test may remove the file between events.
    std::string error;
    if (!engine::RecordFile::AppendLine(path, line, &error))
        engine::Log::Warning("Could not write the event record " + path + ": " + error);
}

}  // namespace sdk
