#include "sdk/AnalyticsFile.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace sdk {

std::string AnalyticsFile::PathOf(std::string_view service) {
    return engine::Application::persistentDataPath() + "/analytics/" + std::string(service) + ".jsonl";
}

void AnalyticsFile::Append(std::string_view service, const nlohmann::json& event) {
    static std::mutex mutex;
    const std::string path = PathOf(service);
    // Bad UTF-8 in a message must not lose the event.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(mutex);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Opened per line: the record survives a crash and a test may remove the file between events.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line;
    out.flush();
    if (!out) engine::Log::Warning("Could not write the event record " + path);
}

}  // namespace sdk
