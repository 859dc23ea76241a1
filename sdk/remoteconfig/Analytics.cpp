/*
 * Sends each named event both to the engine log and, as a record, to AnalyticsFile.
 */
#include "sdk/remoteconfig/Analytics.h"

#include "engine/core/Log.h"
#include "sdk/AnalyticsFile.h"

namespace sdk::remoteconfig {

void Analytics::LogEvent(const std::string& name) {
    engine::Log::Info("Analytics: event " + name);
    AnalyticsFile::Append("firebase", {{"kind", "event"}, {"name", name}});
}

}  // namespace sdk::remoteconfig
