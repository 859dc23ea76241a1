#pragma once
// What the game-analytics SDK keeps for the running engine: its settings and whether it was
// initialised. One per engine, so every headless run starts from a clean SDK.
#include "engine/core/Engine.h"
#include "sdk/gameanalytics/GameAnalyticsSettings.h"

namespace sdk::gameanalytics {

class GameAnalyticsState : public engine::Service {
public:
    static GameAnalyticsState& Current() {
        return engine::Engine::Current().GetService<GameAnalyticsState>();
    }

    GameAnalyticsSettings settings;
    bool initialized = false;
};

}  // namespace sdk::gameanalytics
