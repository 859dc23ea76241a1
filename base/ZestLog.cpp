#include "base/ZestLog.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <atomic>

namespace Zest {

namespace {
// Any thread may write a line.
std::atomic<ZestLogLevel> level{ZestLogLevel::ERROR};

bool Allows(ZestLogLevel needed) {
    return !engine::Application::isEditor() || static_cast<int>(level.load()) >= static_cast<int>(needed);
}
}  // namespace

void ZestLog::SetLogLevel(ZestLogLevel newLevel) {
    level.store(newLevel);
}
ZestLogLevel ZestLog::GetLogLevel() {
    return level.load();
}

void ZestLog::Log(std::string_view tag, std::string_view message) {
    if (Allows(ZestLogLevel::DEBUG)) engine::Log::Info(Format(tag, message));
}

void ZestLog::LogW(std::string_view tag, std::string_view message) {
    if (Allows(ZestLogLevel::WARNING)) engine::Log::Warning(Format(tag, message));
}

void ZestLog::LogE(std::string_view tag, std::string_view message) {
    if (Allows(ZestLogLevel::ERROR)) engine::Log::Error(Format(tag, message));
}

std::string ZestLog::Format(std::string_view tag, std::string_view message) {
    return engine::Format("{0} - {1}/{2}: {3}", engine::LocalDateTimeText(), "ZestKit", tag, message);
}

}  // namespace Zest
