#pragma once
// The publisher layer's logger, below it so that the saved progress logs through it too: one line
// "<local date and time> - ZestKit/<tag>: <message>" to the engine's information, warning or error
// channel. The level filters only inside the editor; on a device every call writes its line. Never pass
// keys or secrets as a message.
#include "base/ZestLogLevel.h"

#include <string>
#include <string_view>

namespace Zest {

class ZestLog {
public:
    static void SetLogLevel(ZestLogLevel level);
    static ZestLogLevel GetLogLevel();

    static void Log(std::string_view tag, std::string_view message);
    static void LogW(std::string_view tag, std::string_view message);
    static void LogE(std::string_view tag, std::string_view message);

    static std::string Format(std::string_view tag, std::string_view message);
};

}  // namespace Zest
