#pragma once
// Stand-in for the analytics service that comes with remote configuration: plain named events,
// recorded in analytics/firebase.jsonl.
#include <string>

namespace sdk::remoteconfig {

class Analytics {
public:
    static void LogEvent(const std::string& name);
};

}  // namespace sdk::remoteconfig
