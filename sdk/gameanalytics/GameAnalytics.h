#pragma once
// Stand-in for the game-analytics SDK. The component is the SDK's scene object (the start-up makes it
// from a template and refuses a second one); the static calls are the SDK's API. Events are recorded
// in analytics/gameanalytics.jsonl and logged; events sent before Initialize are dropped with a
// warning, as the real SDK does. Keys are never logged or recorded.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/gameanalytics/GameAnalyticsSettings.h"
#include "sdk/gameanalytics/GameAnalyticsTypes.h"

namespace sdk::gameanalytics {

class GameAnalytics : public engine::Script<GameAnalytics> {
public:
    void Awake() override;

    static GameAnalyticsSettings& SettingsGA();
    // Starts the SDK with the running platform's keys; refused (with a warning) when that platform
    // has no game or secret key.
    static void Initialize();
    static bool IsInitialized();

    static void NewDesignEvent(const std::string& eventName);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::optional<std::string>& progression02 = std::nullopt,
                                    std::optional<int> score = std::nullopt);
    static void NewAdEvent(AdAction action, AdType adType, const std::string& sdkName,
                           const std::string& placement);
    static void NewErrorEvent(ErrorSeverity severity, const std::string& message);
};

}  // namespace sdk::gameanalytics
