/*
 * Turns the static API calls into JSON events and sends them to the log and the event record.
 * Initialize looks up the running platform in the shared settings and opens the gate that Send
 * checks, so the settings must be filled first. The event calls only build a summary and a JSON
 * object; Send alone decides whether they are dropped. State lives in GameAnalyticsState, not in
 * the component, so the static calls need no scene object.
 */
#include "sdk/gameanalytics/GameAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/AnalyticsFile.h"
#include "sdk/gameanalytics/GameAnalyticsState.h"

namespace sdk::gameanalytics {

namespace {

// These texts also go into the initialize event, so changing one changes the recorded data.
const char* PlatformName(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::Android:
            return "Android";
        case engine::RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case engine::RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case engine::RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
    }
    return "Unknown";
}

// Read anew for each event, so a switch changed during play takes effect with the next one.
bool InfoLogOn() {
    const auto& settings = GameAnalyticsState::Current().settings;
    return engine::Application::isEditor() ? settings.infoLogEditor : settings.infoLogBuild;
}

// One event: dropped before initialisation, else logged and recorded.
void Send(const std::string& summary, const nlohmann::json& event) {
    // Dropped events are not queued; initialising later does not bring them back.
    if (!GameAnalyticsState::Current().initialized) {
        engine::Log::Warning("GameAnalytics: not initialised, " + summary + " dropped");
        return;
    }
    engine::Log::Info("GameAnalytics: " + summary);
    if (InfoLogOn()) engine::Log::Info("GameAnalytics: info: " + event.dump());
    AnalyticsFile::Append("gameanalytics", event);
}

}  // namespace

void GameAnalytics::Awake() {
    // Keeps the object alive when another scene is loaded.
    gameObject()->MarkDontDestroyOnLoad();
}

GameAnalyticsSettings& GameAnalytics::SettingsGA() {
    // A mutable reference to the shared settings, through which callers add platforms and keys
    // before Initialize reads them.
    return GameAnalyticsState::Current().settings;
}

bool GameAnalytics::IsInitialized() {
    return GameAnalyticsState::Current().initialized;
}

void GameAnalytics::Initialize() {
    auto& state = GameAnalyticsState::Current();
    const auto platform = engine::Application::platform();
    if (state.initialized) {
        engine::Log::Warning("GameAnalytics: already initialised");
        return;
    }
    const int index = state.settings.IndexOf(platform);
    // The index test must come first: for an unlisted platform the index is -1, and the key
    // getters would throw std::out_of_range.
    if (index < 0 || state.settings.gameKey(index).empty() || state.settings.secretKey(index).empty()) {
        engine::Log::Warning(std::string("GameAnalytics: no game key and secret key for ") +
                             PlatformName(platform) + "; not initialised");
        return;
    }
    // Set only once both keys are found, so a refused attempt can be repeated after the settings
    // are completed.
    state.initialized = true;
    const std::string& build = state.settings.build(index);
    // Only the length of the game key is logged, enough to tell that one was set without revealing
    // it.
    engine::Log::Info(std::string("GameAnalytics: initialised for ") + PlatformName(platform) + ", build " +
                      build + " (game key of " + std::to_string(state.settings.gameKey(index).size()) +
                      " characters)");
    AnalyticsFile::Append("gameanalytics",
                          {{"kind", "initialize"}, {"platform", PlatformName(platform)}, {"build", build}});
}

void GameAnalytics::NewDesignEvent(const std::string& eventName) {
    Send("design event " + eventName, {{"kind", "design"}, {"eventId", eventName}});
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                        const std::optional<std::string>& progression02,
                                        std::optional<int> score) {
    nlohmann::json event{{"kind", "progression"}, {"status", Name(status)}, {"progression01", progression01}};
    std::string summary = std::string("progression event ") + Name(status) + " " + progression01;
    // An absent part leaves its field out of the event instead of writing null. With "world1",
    // "level3" and 250, the summary ends in "world1:level3 score 250".
    if (progression02) {
        event["progression02"] = *progression02;
        summary += ":" + *progression02;
    }
    // Tests for presence, not value, so a score of 0 is still recorded.
    if (score) {
        event["score"] = *score;
        summary += " score " + std::to_string(*score);
    }
    Send(summary, event);
}

void GameAnalytics::NewAdEvent(AdAction action, AdType adType, const std::string& sdkName,
                               const std::string& placement) {
    // The SDK name and placement go into the event but not the summary, so the plain log line
    // omits them.
    Send(std::string("ad event ") + Name(action) + " " + Name(adType), {{"kind", "ad"},
                                                                        {"action", Name(action)},
                                                                        {"adType", Name(adType)},
                                                                        {"sdkName", sdkName},
                                                                        {"placement", placement}});
}

void GameAnalytics::NewErrorEvent(ErrorSeverity severity, const std::string& message) {
    Send(std::string("error event ") + Name(severity) + " " + message,
         {{"kind", "error"}, {"severity", Name(severity)}, {"message", message}});
}

}  // namespace sdk::gameanalytics
