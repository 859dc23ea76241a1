/*
 * Keeps the attribution state of one engine run and passes accepted calls to the log and the event
 * record. GetInstance ties the service to the first key it receives, and Init must then bring the
 * same key. Connect and SendEvent need Init first, while the opt-in choice is taken at any time.
 */
#include "sdk/attribution/Tenjin.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "sdk/AnalyticsFile.h"

namespace sdk::attribution {

namespace {

void Record(const std::string& line, nlohmann::json event) {
    engine::Log::Info("Tenjin: " + line);
    AnalyticsFile::Append("tenjin", event);
}

}  // namespace

Tenjin& Tenjin::GetInstance(const std::string& apiKey) {
    if (apiKey.empty()) throw std::invalid_argument("Tenjin: empty API key");
    auto& instance = engine::Engine::Current().GetService<Tenjin>();
    // An empty stored key means not yet tied to an app, which is why an empty argument is refused
    // above.
    if (instance.apiKey_.empty()) {
        instance.apiKey_ = apiKey;
    } else if (instance.apiKey_ != apiKey) {
        throw std::invalid_argument("Tenjin: this app already has an instance for another API key");
    }
    return instance;
}

void Tenjin::Init(const std::string& apiKey) {
    // Checked before the repeat test, so a wrong key throws even when already initialised.
    if (apiKey != apiKey_) throw std::invalid_argument("Tenjin: Init with a key other than the instance's");
    if (initialized_) {
        engine::Log::Warning("Tenjin: already initialised");
        return;
    }
    initialized_ = true;
    Record("init (key of " + std::to_string(apiKey.size()) + " characters)", {{"kind", "init"}});
}

void Tenjin::Connect() {
    if (!initialized_) {
        engine::Log::Warning("Tenjin: connect before init ignored");
        return;
    }
    // Repeated connects are each counted and recorded.
    ++connects_;
    Record("connect", {{"kind", "connect"}});
}

void Tenjin::OptIn() {
    optedIn_ = true;
    Record("opt in", {{"kind", "optIn"}});
}

void Tenjin::OptOut() {
    optedIn_ = false;
    Record("opt out", {{"kind", "optOut"}});
}

void Tenjin::SendEvent(const std::string& eventName) {
    if (!initialized_) {
        engine::Log::Warning("Tenjin: event " + eventName + " before init dropped");
        return;
    }
    Record("event " + eventName, {{"kind", "event"}, {"name", eventName}});
}

}  // namespace sdk::attribution
