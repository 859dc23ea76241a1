#pragma once
// What the outside services' stand-ins recorded in the data folder, read back.
// Header only: a test program that uses it links the stand-ins' library.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "sdk/AnalyticsFile.h"
#include "sdk/gameanalytics/GameAnalytics.h"

namespace testsupport {

// The whole record of a service, as written.
inline std::string ServiceText(const std::string& service) {
    std::ifstream in(sdk::AnalyticsFile::PathOf(service), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One parsed object per line, in order.
inline std::vector<nlohmann::json> ServiceEvents(const std::string& service) {
    std::vector<nlohmann::json> events;
    std::ifstream in(sdk::AnalyticsFile::PathOf(service));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
}

// The game-analytics stand-in set up for Android with placeholder keys and initialised, as the start-up
// does, so that the events the game sends are recorded.
inline void StartGameAnalytics() {
    using sdk::gameanalytics::GameAnalytics;
    auto& settings = GameAnalytics::SettingsGA();
    const int index = settings.AddPlatform(engine::RuntimePlatform::Android);
    settings.UpdateGameKey(index, "game");
    settings.UpdateSecretKey(index, "secret");
    settings.UpdateBuild(index, engine::Application::version());
    GameAnalytics::Initialize();
}

}  // namespace testsupport
